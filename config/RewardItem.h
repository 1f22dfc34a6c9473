#pragma once

// One reward of a reward string: a good (its PropID number) and the amount.
struct RewardItem {
    int nPropID = 0;
    int nAmount = 0;

    friend bool operator==(const RewardItem&, const RewardItem&) = default;
};
