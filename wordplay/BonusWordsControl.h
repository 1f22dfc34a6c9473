#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The bonus-word counter of the level screen: the running count of bonus words over all
// levels, its progress towards the next reward, and the bonus words found in this level,
// which are saved so that replaying a level never counts them again.
class BonusWordsControl : public engine::ComponentOf<BonusWordsControl> {
public:
    static constexpr int kFirstRequirement = 10;
    static constexpr int kRequirement = 25;

    // The save key of this level's found bonus words: "WordStorage" and the level index.
    std::string kStorageEnum;
    engine::Handle<engine::Text> textCount;
    engine::Handle<engine::Image> imgSlider;
    // The attention effect, shown while the counter has reached the reward.
    engine::Handle<engine::Node> anim;
    std::vector<std::string> ltWords;

    static std::string StorageKey(int level);
    // 10 until the first reward has been claimed, 25 afterwards.
    static int Requirement();

    // Loads the found bonus words of the current level.
    void Init();
    void UpdateSelf();
    // Counts a bonus word not found in this level before, and saves the level's list at
    // once. The counter on screen changes half a second later, when the flying word lands.
    bool AddWord(const std::string& word);
    // The counter's button: the bonus-word dialog with this level's found words.
    void ClickWordStorage();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
};
