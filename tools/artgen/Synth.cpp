/*
 * Mixes tones and filtered noise into a buffer of doubles and turns the sum into 16-bit samples at
 * the end. Play and Noise compute one value per sample and pass it to Add, which alone decides
 * whether an index wraps, lands or is dropped. Sums may exceed 1 while mixing, because Samples
 * rescales the whole buffer and leaves it unchanged.
 */
#include "tools/artgen/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Lcg.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase counts cycles: 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
double Triangle(double phase) {
    const double t = phase - std::floor(phase);
    return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
}

// The instrument's waveform at `phase` (in cycles) and time `t` into the note.
double Voice(Synth::Wave wave, double phase, double t) {
    const double a = 2 * kPi * phase;
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(a);
        case Synth::Wave::Triangle:
            return Triangle(phase);
        case Synth::Wave::SoftSquare:
            return (std::sin(a) + std::sin(3 * a) / 3 + std::sin(5 * a) / 6) * 0.8;
        case Synth::Wave::Bell:
            // An inharmonic partial that fades faster than the fundamental.
            return std::sin(a) * 0.8 + std::sin(2.76 * a) * 0.35 * std::exp(-t * 9) +
                   std::sin(5.4 * a) * 0.12 * std::exp(-t * 18);
        case Synth::Wave::Mallet:
            return std::sin(a) * 0.85 + std::sin(4 * a) * 0.25 * std::exp(-t * 30);
        case Synth::Wave::Brass: {
            double v = 0;
            // The fundamental is there at once, while the higher harmonics grow in over the first
            // 40 ms.
            for (int n = 1; n <= 6; ++n) v += std::sin(n * a) / n * (n == 1 ? 1 : std::min(1.0, t * 25));
            return v * 0.55;
        }
    }
    return 0;
}

}  // namespace

Synth::Synth(double seconds, bool loop)
    : buffer_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), loop_(loop) {}

double Synth::NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Synth::Add(long index, double value) {
    const long n = static_cast<long>(buffer_.size());
    // The remainder of a negative index is negative in C++, so n is added before the second one:
    // -1 becomes n - 1. A looping buffer must not be empty, as this divides by its size.
    if (loop_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) buffer_[index] += value;
}

// The note's freq must be above zero, since the glide divides by it.
void Synth::Play(const Note& note) {
    const long first = std::lround(note.start * kRate);
    const long count = std::lround((note.length + note.release) * kRate);
    const double endHz = note.freqEnd > 0 ? note.freqEnd : note.freq;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double level = t < note.attack ? t / note.attack : 1.0;
        if (note.decay > 0 && t > note.attack) level *= std::exp(-(t - note.attack) / note.decay);
        if (t > note.length) level *= std::max(0.0, 1 - (t - note.length) / note.release);
        const double glide = std::min(1.0, t / std::max(note.length, 1e-6));
        // Glides by ratio, so equal times cover equal intervals: from 400 to 1600 Hz the midpoint
        // is 800. After length the pitch stays at endHz.
        double hz = note.freq * std::pow(endHz / note.freq, glide);
        if (note.vibrato > 0) hz *= std::pow(2.0, note.vibrato / 12 * std::sin(2 * kPi * 5.5 * t));
        // Summing the phase step by step keeps the wave continuous while the pitch changes;
        // computing it as hz * t would make it jump.
        phase += hz / kRate;
        Add(first + i, Voice(note.wave, phase, t) * level * note.gain);
    }
}

void Synth::Noise(double start, double length, double gain, double fromHz, double toHz, unsigned seed) {
    Lcg rng(seed);
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    double y = 0;
    for (long i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / count;
        const double hz = fromHz + (toHz - fromHz) * u;
        // The share of the distance to the new random value that y covers per sample: about 0.76
        // at 5000 Hz, but 0.11 at 400 Hz, which sounds duller.
        const double k = 1 - std::exp(-2 * kPi * hz / kRate);
        y += k * (rng.Range(-1, 1) - y);
        // A smooth swell and fade.
        const double level = std::sin(kPi * u) * std::sin(kPi * u);
        Add(first + i, y * level * gain);
    }
}

std::vector<short> Synth::Samples(double peak) const {
    // Starting just above zero keeps a silent buffer from causing a division by zero.
    double loudest = 1e-9;
    for (double v : buffer_) loudest = std::max(loudest, std::abs(v));
    const double scale = peak * 32767 / loudest;
    std::vector<short> out(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i)
        out[i] = static_cast<short>(std::clamp(std::lround(buffer_[i] * scale), -32767L, 32767L));
    return out;
}

}  // namespace artgen
