#pragma once

class Driver;

// The driver's commands on the player's saved prefs:
//
//   {"cmd":"getPref","key":"..."}
//     Answers whether the key is "present", its "type" ("int", "float" or "string") and its
//     "value" (null for both when it is not).
//   {"cmd":"setPref","key":"...","int":N | "float":X | "string":"..."}
//     Writes one value; an int must fit in 32 bits and a float in a 32-bit float, as the save
//     store keeps them.
class PrefCommands {
public:
    static void Register(Driver& driver);
};
