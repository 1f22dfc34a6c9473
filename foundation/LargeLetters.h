#pragma once

// The "large letters" setting of the main menu: ball letters, the word panel's cells and the
// dialogs' body text are drawn bigger. Stored with the other settings; a change is announced
// with the event kChanged.
class LargeLetters {
public:
    static constexpr const char* kKey = "LargeLetters";
    static constexpr const char* kChanged = "LargeLettersChanged";
    static constexpr float kScale = 1.3f;

    static bool IsOn();
    // Saved at once, like the sound switches, then announced.
    static void Set(bool on);
    static float Scale() { return IsOn() ? kScale : 1.0f; }
};
