#include "tools/validate/TemplatePictures.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"

void TemplatePictures::AddTo(ContentValidator& validator) {
    validator.AddRule("template pictures", &TemplatePictures::Check);
}

void TemplatePictures::Check(ContentCheck& check) {
    // Every template is registered: the game context the validator runs in did so.
    // The loaders log every picture, atlas and frame they cannot find or decode.
    std::string current;
    const int sink = engine::Log::AddSink([&](engine::Log::Level level, std::string_view message) {
        if (level != engine::Log::Level::Info)
            check.Report(current, "", "names a picture that cannot be loaded: " + std::string(message));
    });
    for (const std::string& path : engine::Templates::Paths()) {
        current = path;
        // An atlas that cannot be loaded is reported by the atlas rules; here, under the first
        // template that asks for it, and then every frame asked of it.
        auto tree = engine::Templates::Build(path);
    }
    engine::Log::RemoveSink(sink);
}
