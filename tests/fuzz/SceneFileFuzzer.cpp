// libFuzzer target for the scene-file loader: any input must load or fail with a ContentError.
// scripts/fuzz [SECONDS] runs it from the seed inputs in tests/platform/content/corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/SceneBuilder.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;
    engine::Scene fresh(engine, "Fuzz", 0);
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        engine::SceneBuilder::build(engine::SceneFile::parse(text, "fuzz.json"), fresh);
    } catch (const engine::ContentError&) {
        // the expected way to refuse a broken file
    }
    return 0;
}
