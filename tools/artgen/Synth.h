#pragma once

#include <vector>

namespace artgen {

// A mono mixing buffer at 22050 Hz with a few instruments: enveloped tones (sine, triangle,
// a soft square, a bell, a mallet), sweeps and filtered noise. A looping buffer wraps note
// tails round to its start, so a music track loops without a seam.
class Synth {
public:
    static constexpr int kRate = 22050;

    enum class Wave { Sine, Triangle, SoftSquare, Bell, Mallet, Brass };

    struct Note {
        double start = 0;     // seconds
        double length = 0.2;  // seconds until the release starts
        double freq = 440;    // Hz at the start
        double freqEnd = 0;   // Hz at the end of `length`; 0 keeps `freq`
        double gain = 0.3;
        Wave wave = Wave::Sine;
        double attack = 0.005;
        double decay = 0;  // exponential decay time constant in seconds; 0 holds the level
        double release = 0.05;
        double vibrato = 0;  // depth in semitones, at 5.5 Hz
    };

    Synth(double seconds, bool loop);

    void Play(const Note& note);
    // Noise through a one-pole low-pass whose cut-off glides from `fromHz` to `toHz`.
    void Noise(double start, double length, double gain, double fromHz, double toHz, unsigned seed);
    // 16-bit samples scaled so the loudest sample reaches `peak` of full scale.
    std::vector<short> Samples(double peak) const;

    static double NoteHz(int midi);

private:
    void Add(long index, double value);

    std::vector<double> buffer_;
    bool loop_;
};

}  // namespace artgen
