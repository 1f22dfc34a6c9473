/*
 * Composes the sound clips in code and lists them in one table. Each render function makes its own
 * Synth of a fixed length, mixes notes and noise bursts into it at times given in seconds, and
 * returns the samples scaled to a chosen peak. Because of that scaling, gains only set the balance
 * inside a clip, not its final loudness. Notes are summed, so they may be added in any order. The
 * two music tracks use looping buffers whose last tails run into the start, while effects use
 * plain buffers that drop whatever falls past the end.
 */
#include "tools/artgen/SoundBank.h"

#include <utility>

#include "tools/artgen/Synth.h"

namespace artgen {

namespace {

using W = Synth::Wave;
using N = Synth::Note;
double Hz(int midi) {
    return Synth::NoteHz(midi);
}

// Midi numbers of the notes used below.
enum : int {
    // One step is a semitone, so adding or subtracting 12 moves a note by an octave: A3 - 12 is
    // 45, the A below.
    C3 = 48,
    D3 = 50,
    F3 = 53,
    G3 = 55,
    A3 = 57,
    Bb3 = 58,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    Bb4 = 70,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84,
    D6 = 86,
    E6 = 88,
    G6 = 91
};

// Shares of full scale for the loudest sample. Music is kept below the effects, and the short
// interface clicks take 0.8 of the effect peak, which is 0.68.
constexpr double kEffectPeak = 0.85, kMusicPeak = 0.7;

// Fills the common fields and leaves attack, freqEnd and vibrato at the defaults of Note for
// callers to change. Callers that pass midi 0 do so only as a placeholder and must set freq
// themselves, since note 0 is about 8 Hz.
N Tone(double start, double length, int midi, double gain, W wave, double decay, double release = 0.05) {
    N n;
    n.start = start;
    n.length = length;
    n.freq = Hz(midi);
    n.gain = gain;
    n.wave = wave;
    n.decay = decay;
    n.release = release;
    return n;
}

// Adds to a buffer the caller owns, so several coins can overlap in one clip. Two notes five
// semitones apart follow each other, the second starting as the first is released. pitchShift
// moves both in semitones, and a coin rings for 0.46 s in all.
void Coin(Synth& s, double start, double gain, int pitchShift) {
    s.Play(Tone(start, 0.06, B5 + pitchShift, gain, W::SoftSquare, 0, 0.01));
    s.Play(Tone(start + 0.06, 0.32, E6 + pitchShift, gain, W::SoftSquare, 0.12, 0.08));
}

std::vector<short> Button() {
    Synth s(0.09, false);
    N pop = Tone(0, 0.05, 0, 0.6, W::Sine, 0.018, 0.03);
    pop.freq = 900;
    pop.freqEnd = 520;
    // Shorter than the default attack, to give the click a sharp front.
    pop.attack = 0.002;
    s.Play(pop);
    s.Noise(0, 0.012, 0.25, 5000, 2000, 11);
    return s.Samples(kEffectPeak * 0.8);
}

std::vector<short> BallSelect() {
    Synth s(0.16, false);
    N blip = Tone(0, 0.07, 0, 0.5, W::Triangle, 0.06, 0.06);
    blip.freq = 520;
    blip.freqEnd = 800;
    s.Play(blip);
    // Play has already mixed the note in, so the same struct can be changed and played again: a
    // quiet sine an octave higher, 1040 to 1600 Hz.
    blip.wave = W::Sine;
    blip.freq *= 2;
    blip.freqEnd *= 2;
    blip.gain = 0.15;
    s.Play(blip);
    return s.Samples(kEffectPeak * 0.8);
}

std::vector<short> BallSelectMax() {
    Synth s(0.28, false);
    for (int i = 0; i < 2; ++i) {
        N blip = Tone(i * 0.07, 0.07, 0, 0.45, W::SoftSquare, 0.07, 0.06);
        // Gives 700 Hz for the first blip and 1200 Hz for the second; each then rises by half.
        blip.freq = 700 * (i + 1.4) / 1.4;
        blip.freqEnd = blip.freq * 1.5;
        s.Play(blip);
    }
    return s.Samples(kEffectPeak * 0.8);
}

std::vector<short> Words() {
    Synth s(1.0, false);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) s.Play(Tone(i * 0.06, 0.5, notes[i], 0.35, W::Bell, 0.35, 0.3));
    // The soft triad enters at 0.18 s, together with the last bell of the run.
    for (int m : {C4, E4, G4}) s.Play(Tone(0.18, 0.45, m, 0.12, W::Triangle, 0.5, 0.3));
    return s.Samples(kEffectPeak);
}

std::vector<short> HintItem() {
    Synth s(0.8, false);
    const int notes[] = {G5, A5, C6, D6, E6, G6};
    for (int i = 0; i < 6; ++i) s.Play(Tone(i * 0.045, 0.18, notes[i], 0.3, W::Bell, 0.15, 0.2));
    N shimmer = Tone(0, 0.5, 0, 0.06, W::Sine, 0, 0.2);
    shimmer.freq = 1500;
    shimmer.freqEnd = 3000;
    shimmer.vibrato = 0.6;
    s.Play(shimmer);
    return s.Samples(kEffectPeak);
}

std::vector<short> Victory() {
    Synth s(2.3, false);
    const struct {
        double at, len;
        int midi;
    } fanfare[] = {{0, 0.12, G4},   {0.14, 0.12, C5}, {0.28, 0.12, E5},
                   {0.42, 0.3, G5}, {0.76, 0.12, E5}, {0.9, 0.9, G5}};
    for (auto& f : fanfare) {
        N n = Tone(f.at, f.len, f.midi, 0.3, W::Brass, 0, 0.12);
        n.attack = 0.02;
        // Only the long closing note wavers; the short ones would end before a vibrato could be
        // heard.
        n.vibrato = f.len > 0.5 ? 0.15 : 0;
        s.Play(n);
    }
    // Chord and bass start at 0.9 s with the last fanfare note, and their tails end at 2.2 s,
    // inside the 2.3 s buffer.
    for (int m : {C4, E4, G4, C5}) s.Play(Tone(0.9, 0.9, m, 0.09, W::Triangle, 0.9, 0.4));
    s.Play(Tone(0.9, 0.9, C3, 0.3, W::Sine, 0.8, 0.4));
    s.Play(Tone(0.42, 0.3, C3, 0.25, W::Sine, 0.3, 0.1));
    return s.Samples(kEffectPeak);
}

std::vector<short> GetReward() {
    Synth s(0.6, false);
    Coin(s, 0, 0.35, 0);
    const int notes[] = {E6, G6};
    for (int i = 0; i < 2; ++i) s.Play(Tone(0.12 + i * 0.06, 0.15, notes[i], 0.12, W::Bell, 0.12, 0.15));
    return s.Samples(kEffectPeak);
}

std::vector<short> FlowerReap() {
    Synth s(0.8, false);
    s.Noise(0, 0.55, 0.5, 400, 3000, 21);
    // The glide reaches 950 Hz at 0.5 s, exactly when the C6 bell, about 1047 Hz, takes over.
    N rise = Tone(0.05, 0.45, 0, 0.12, W::Sine, 0, 0.1);
    rise.freq = 400;
    rise.freqEnd = 950;
    s.Play(rise);
    s.Play(Tone(0.5, 0.2, C6, 0.2, W::Bell, 0.2, 0.1));
    return s.Samples(kEffectPeak);
}

std::vector<short> FlowerGold() {
    Synth s(1.0, false);
    // Start times and semitone shifts are read in pairs, so both arrays need seven entries. The
    // slightly uneven gaps keep the coins from sounding mechanical.
    const double at[] = {0, 0.08, 0.15, 0.23, 0.3, 0.36, 0.42};
    const int shift[] = {0, 2, -1, 3, 1, 4, 5};
    for (int i = 0; i < 7; ++i) Coin(s, at[i], 0.22, shift[i]);
    return s.Samples(kEffectPeak);
}

std::vector<short> Turntable() {
    Synth s(1.5, false);
    // The last clicks of the wheel's ratchet, slowing down, then a chime.
    double t = 0, gap = 0.05;
    for (int i = 0; i < 8; ++i) {
        N tick = Tone(t, 0.01, 0, 0.45, W::Sine, 0.01, 0.01);
        tick.freq = 1800;
        tick.freqEnd = 1200;
        s.Play(tick);
        // A different seed for each click varies its noise.
        s.Noise(t, 0.008, 0.25, 6000, 3000, 31 + i);
        t += gap;
        // Each gap is 1.22 times the last, so the clicks fall at 0, 0.05, 0.111 s and so on up to
        // about 0.69 s. After the loop t is about 0.89 s, and the chime is placed from there.
        gap *= 1.22;
    }
    for (int m : {C6, E6}) s.Play(Tone(t + 0.05, 0.5, m, 0.3, W::Bell, 0.3, 0.25));
    s.Play(Tone(t + 0.12, 0.5, G6, 0.2, W::Bell, 0.3, 0.25));
    return s.Samples(kEffectPeak);
}

std::vector<short> StoreBuySuccess() {
    Synth s(1.1, false);
    Coin(s, 0, 0.3, 0);
    // Five semitones up, this coin starts on the E6 that the first one ends on.
    Coin(s, 0.1, 0.25, 5);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) s.Play(Tone(0.22 + i * 0.07, 0.4, notes[i], 0.28, W::Bell, 0.3, 0.25));
    return s.Samples(kEffectPeak);
}

// A gentle map and loading tune: C, Am, F, G at 80 beats a minute, four beats each (12 s).
std::vector<short> Music1() {
    const double beat = 0.75;
    // The buffer must be exactly 16 beats long, four bars of four, or the loop would lose its beat
    // at the join.
    Synth s(16 * beat, true);
    const int chords[4][3] = {{C4, E4, G4}, {A3, C4, E4}, {F3, A3, C4}, {G3, D4, G4}};
    const int roots[4] = {C3, A3 - 12, F3, G3};
    const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * beat;
        for (int m : chords[bar]) {
            // Each pad sounds for 2.9 s plus a release of 0.6 s in a bar of 3 s, so it fades under
            // the slow attack of the next chord. The last one fades under the first.
            N pad = Tone(t0, 4 * beat - 0.1, m, 0.07, W::Triangle, 0, 0.6);
            pad.attack = 0.4;
            s.Play(pad);
        }
        for (int b = 0; b < 4; b += 2) s.Play(Tone(t0 + b * beat, beat, roots[bar], 0.28, W::Sine, 0.6, 0.3));
        // Eight half-beat steps go up and down the chord, an octave above the pad.
        for (int i = 0; i < 8; ++i)
            s.Play(Tone(t0 + i * beat / 2, 0.2, chords[bar][arp[i]] + 12, 0.1, W::Bell, 0.3, 0.25));
    }
    // Starts and lengths are in beats and fill all 16 without a gap; an edit should keep that
    // total.
    const struct {
        double beat, len;
        int midi;
    } tune[] = {{0, 2, E5}, {2, 2, G5},  {4, 1.5, A5}, {5.5, 0.5, G5}, {6, 2, E5},
                {8, 2, F5}, {10, 2, A5}, {12, 2, G5},  {14, 1, D5},    {15, 1, E5}};
    for (auto& n : tune) {
        N note = Tone(n.beat * beat, n.len * beat - 0.05, n.midi, 0.16, W::Sine, 0, 0.25);
        note.attack = 0.04;
        note.vibrato = 0.08;
        s.Play(note);
    }
    return s.Samples(kMusicPeak);
}

// A brighter level tune on a mallet: F, Dm, Bb, C at 96 beats a minute (10 s).
std::vector<short> Music2() {
    const double beat = 0.625;
    Synth s(16 * beat, true);
    const int chords[4][3] = {{F4, A4, C5}, {D4, F4, A4}, {Bb3, D4, F4}, {C4, E4, G4}};
    const int roots[4] = {F3, D3, Bb3 - 12, C3};
    // Each is seven semitones above the root of the same bar. The bass plays the root on beats 0
    // and 2 and the fifth on 1 and 3.
    const int fifths[4] = {C4, A3, F3, G3};
    const int pattern[8] = {0, 2, 1, 2, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b)
            s.Play(
                Tone(t0 + b * beat, beat * 0.6, b % 2 ? fifths[bar] : roots[bar], 0.26, W::Sine, 0.25, 0.1));
        for (int i = 0; i < 8; ++i)
            s.Play(Tone(t0 + i * beat / 2, 0.15, chords[bar][pattern[i]], 0.12, W::Mallet, 0.18, 0.15));
        // A faint noise tick on every off-beat, with seeds 50 to 65 so that no two ticks share
        // one.
        for (int b = 0; b < 4; ++b)
            s.Noise(t0 + b * beat + beat / 2, 0.05, 0.05, 7000, 9000, 50 + bar * 4 + b);
    }
    const struct {
        double beat, len;
        int midi;
    } tune[] = {{0, 1, C5},  {1, 1, A4}, {2, 1, C5},  {3, 1, F5},  {4, 1.5, D5}, {5.5, 0.5, C5}, {6, 2, A4},
                {8, 1, Bb4}, {9, 1, D5}, {10, 1, F5}, {11, 1, D5}, {12, 1, E5},  {13, 1, G5},    {14, 2, C5}};
    // The tune is written an octave lower than it sounds, which lifts it clear of the chords.
    for (auto& n : tune)
        s.Play(Tone(n.beat * beat, n.len * beat - 0.05, n.midi + 12, 0.17, W::Mallet, 0.3, 0.2));
    return s.Samples(kMusicPeak);
}

}  // namespace

// The table is built on the first call and then shared, so references to it stay valid. It stores
// functions, not samples: nothing is synthesised until render is called, and each call does the
// work again.
const std::vector<SoundBank::Clip>& SoundBank::Clips() {
    static const std::vector<Clip> clips = {
        {"music_001", "gentle 12 s loop for the map and loading screens (C Am F G, pad, bells, melody)",
         Music1},
        {"music_002", "brighter 10 s loop for the level screen (F Dm Bb C on a mallet)", Music2},
        {"button", "soft click", Button},
        {"ball_select", "short rising blip", BallSelect},
        {"ball_select_max", "two higher rising blips", BallSelectMax},
        {"words", "bell arpeggio over a major chord", Words},
        {"hint_item", "sparkling upward run", HintItem},
        {"victory", "brass fanfare ending on a chord", Victory},
        {"get_reward", "coin with a sparkle", GetReward},
        {"flower_reap", "whoosh rising to a chime", FlowerReap},
        {"flower_gold", "cascade of coins", FlowerGold},
        {"turntable", "slowing ratchet clicks, then a chime", Turntable},
        {"store_buy_success", "coins and a rising bell arpeggio", StoreBuySuccess},
    };
    return clips;
}

}  // namespace artgen
