// The language file ("Json/cf_lang"), read from a resources folder as start-up reads it, then
// every entry looked up the way a label asks for its text; and the same bytes as an inline
// multi-language string ("English=Good morning|French=Bonjour").
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/Resources.h"
#include "foundation/Lang.h"
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = FuzzEnvironment::Text(data, size);
    FuzzEnvironment::WriteFile(FuzzEnvironment::Scratch() / "Resources" / (Lang::PATH + ".json"), text);
    // A fresh game context per input: nothing of the last table is left.
    FuzzEnvironment::ResetProcessState();
    engine::Resources::SetRoot(FuzzEnvironment::Scratch() / "Resources");
    std::string error;
    if (Lang::LoadTable(&error)) {
        int looked = 0;
        for (auto it = Lang::cf_langDic().begin(); it != Lang::cf_langDic().end() && looked < 64;
             ++it, ++looked)
            (void)Lang::Get(it->first);
        (void)Lang::Get(-1);
    }
    (void)Lang::GetStringLang(text);
    return 0;
}
