#pragma once

#include <string>

// One day of the sign-in calendar.
struct SignInData {
    int id = 0;
    std::string name;
    // A reward string holding one reward.
    std::string reward;
};
