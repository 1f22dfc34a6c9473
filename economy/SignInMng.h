#pragma once

#include <optional>
#include <vector>

#include "config/RewardItem.h"
#include "config/SignInData.h"

// The daily sign-in's rules: one reward per calendar day from a row of seven boxes. Days in a
// row advance along the row, a missed day starts it again, and the last box repeats.
class SignInMng {
public:
    static constexpr const char* sTime = "SignIn_Time";
    static constexpr const char* sNum = "SignIn_Num";
    static constexpr const char* sIsReceived = "SignIn_IsReceived";
    static constexpr int kLastBox = 6;

    // The row, in file order.
    const std::vector<SignInData>& cfgs() const;
    // The index of the box due next, 0 to 6 (and within the row).
    int Num() const;

    // Whether a reward is due today; a missed day restarts the row.
    bool Judge();
    // Whole days from the last claim to today; 0 without a claim, 1 for a claim that cannot be
    // read (the row goes on and today's reward is due).
    int _getDays() const;
    // The box due next moves one on (stopping at the last) and today is stamped as claimed.
    void Receive();

    // The good of box `index`; nothing when its text cannot be read (logged).
    std::optional<RewardItem> RewardOf(int index) const;
    // Today's claim: the due box's good times `multiple` paid and Receive() done, in one save
    // transaction. Nothing (and nothing written) when no reward is due or it cannot be read.
    std::optional<RewardItem> Claim(int multiple);
};
