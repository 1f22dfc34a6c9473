// Reward strings of the sign-in days and the wheel segments. The game reads them leniently
// (StringExtend::ToInt); the content checker reads them strictly (RewardString::Parse), and
// what the strict reading accepts must be exactly what the game then reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/RewardString.h"
#include "foundation/StringExtend.h"
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = FuzzEnvironment::Text(data, size);
    const auto table = StringExtend::ToInt(text, 2, ',', '|');
    (void)StringExtend::ToInt(text, '|');  // the sign-in claim reads its first reward this way
    auto parsed = RewardString::Parse(text);
    if (!parsed) return 0;
    const auto& rewards = parsed.Value();
    if (rewards.size() != table.size() || rewards.empty()) std::abort();
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (rewards[i].nPropID != table[i][0] || rewards[i].nAmount != table[i][1]) std::abort();
        if (RewardString::GoodName(rewards[i].nPropID).empty() || rewards[i].nAmount < 0) std::abort();
    }
    return 0;
}
