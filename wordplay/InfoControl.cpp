/*
 * Builds a row of cells for each target word and plays a found word into its row. Init clears the
 * grid, picks one cell scale for the whole level through CellScaleFor, and adds the rows. ShowWord
 * then claims a row, sends the letters there, consumes the balls and schedules the praise and the
 * row's finish. WordResidueCount links the two: Init sets it to the number of words, each ShowWord
 * lowers it, and reaching 0 opens the win dialog.
 */
#include "wordplay/InfoControl.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"

void InfoControl::RemapRefs(const engine::RefMap& map) {
    InfoBase::RemapRefs(map);
    map.Remap(pGridLayout);
    map.Remap(pCellItem);
}

void InfoControl::Init() {
    InfoBase::Init();
    ShowPropButton("ButtonHintWord", "HintWord");
    GridLayoutCenter* grid = pGridLayout.Get();
    // Rows of an earlier level go first, so Init can run again on the same panel.
    if (grid) grid->Clear();
    if (engine::Text* caption = textLevel.Get())
        caption->SetText("Level " + std::to_string(Global::nMaxLevel() + 1));
    const LevelData* level = Global::pCurLevel();
    // Counts list entries, not distinct words: a word listed twice has two rows and must be found
    // twice.
    WordResidueCount = level ? static_cast<int>(level->words.size()) : 0;
    if (level && grid && pCellItem) {
        float height = 0;
        const float scale = CellScaleFor(level->words, height);
        if (fGridHeight > 0) {
            engine::Node* gridNode = grid->GetNode();
            const engine::Vec3 at = gridNode->LocalPosition();
            // Remembered only once because the next line moves the grid; reading the position
            // afresh on a later Init would add a new offset to the old one.
            if (!gridTopKnown_) gridTop_ = at.y, gridTopKnown_ = true;
            // Half the unused height goes above the rows: with fGridHeight 400 and rows taking
            // 300, the grid moves down by 50.
            gridNode->SetLocalPosition({at.x, gridTop_ - (fGridHeight - height) / 2, at.z});
        }
        for (const std::string& word : level->words) {
            std::shared_ptr<engine::Node> row = engine::Node::Instantiate(*pCellItem->GetNode());
            row->SetActive(true);
            auto* item = row->GetComponent<ItemWord>();
            // Has to come before Init, which copies the cell template and takes the row's width
            // from it.
            if (scale != 1) item->SetCellScale(scale);
            item->Init(word);
            grid->AddItem(row.get());
        }
    }
    ShowInfo();
}

// Tries scales from large to small, recomputing how the rows wrap at each one, since smaller cells
// may let more words share a line. Without a grid, a cell template or words it returns 1 with
// height 0.
float InfoControl::CellScaleFor(const std::vector<std::string>& words, float& height) const {
    height = 0;
    const GridLayoutCenter* grid = pGridLayout.Get();
    const ItemWord* row = pCellItem.Get();
    const engine::Node* cell = row ? row->tfCellLetter.Get() : nullptr;
    if (!grid || !cell || words.empty()) return 1;
    const engine::Vec2 cellSize = cell->Size();
    const float rowHeight = row->GetNode()->Size().y;
    const float width = grid->GetNode()->Size().x;
    std::vector<float> widths(words.size());
    auto heightAt = [&](float scale) {
        for (size_t i = 0; i < words.size(); ++i)
            widths[i] = cellSize.x * scale * static_cast<float>(words[i].size());
        // A word wider than the grid can't be helped by wrapping, so the scale is given a height
        // too large to be accepted.
        if (*std::max_element(widths.begin(), widths.end()) > width) return 1e9f;
        const int rows = grid->RowCount(widths);
        // Spacing lies between rows only, hence one is taken off: 3 rows of 50 with spacing 10
        // give 3 * 60 - 10 = 170.
        return static_cast<float>(rows) * (rowHeight * scale + grid->spacing.y) - grid->spacing.y;
    };
    if (fGridHeight <= 0) {
        height = heightAt(1);
        return 1;
    }
    // The largest scale, in steps of 2 %, whose rows fit the height.
    constexpr float kStep = 0.02f;
    // The small tolerance keeps the last step, 0.5, in the loop although repeated subtraction of
    // 0.02 leaves a rounding error.
    for (float scale = kMaxCellScale; scale >= kMinCellScale - 1e-4f; scale -= kStep) {
        height = heightAt(scale);
        if (height <= fGridHeight) return scale;
    }
    height = heightAt(kMinCellScale);
    return kMinCellScale;
}

ItemWord* InfoControl::RowAt(size_t index) const {
    const GridLayoutCenter* grid = pGridLayout.Get();
    if (!grid || index >= grid->items.size()) return nullptr;
    engine::Node* node = grid->items[index].Get();
    return node ? node->GetComponent<ItemWord>() : nullptr;
}

ItemWord* InfoControl::GetWordBy(const std::string& word) const {
    const GridLayoutCenter* grid = pGridLayout.Get();
    if (!grid) return nullptr;
    for (size_t i = 0; i < grid->items.size(); ++i)
        if (ItemWord* row = RowAt(i); row && row->Word() == word) return row;
    return nullptr;
}

ItemWord* InfoControl::RowToFill(const std::string& word) const {
    const GridLayoutCenter* grid = pGridLayout.Get();
    if (!grid) return nullptr;
    for (size_t i = 0; i < grid->items.size(); ++i)
        if (ItemWord* row = RowAt(i); row && row->Word() == word && !row->IsClaimed()) return row;
    return GetWordBy(word);
}

// A letter counts as filled as soon as its text is active, so one still flying in is already
// passed over.
engine::Node* InfoControl::GetHintLetter() const {
    const GridLayoutCenter* grid = pGridLayout.Get();
    if (!grid) return nullptr;
    for (size_t i = 0; i < grid->items.size(); ++i) {
        ItemWord* row = RowAt(i);
        if (!row) continue;
        for (size_t c = 0; c < row->ltLetter.size(); ++c)
            if (engine::Node* text = row->LetterText(c); text && !text->ActiveSelf()) return text;
    }
    return nullptr;
}

void InfoControl::BurstAt(engine::Node* ball) {
    ParticleSystemControl* cell = pCellParticleCtrl.Get();
    if (!cell) return;
    engine::Node* top = SceneMgr::tfTopRoot() ? SceneMgr::tfTopRoot().Get() : TweenMgr::TopRoot();
    // The burst is parented to the top root rather than the ball, so it outlives the ball that
    // ShowWord destroys right afterwards.
    engine::Node* burst = engine::Node::Instantiate(*cell->GetNode(), top, false);
    const engine::Vec2 at = top->InverseTransformPoint(ball->WorldPosition().XY());
    burst->SetLocalPosition({at.x, at.y, 0});
    burst->SetActive(true);
    if (auto* group = burst->GetComponent<engine::CanvasGroup>()) {
        burst->SetLocalScale({0.6f, 0.6f, 1});
        engine::Tweens::Scale(burst, engine::Vec3{1.4f, 1.4f, 1}, kBurstFade).SetEase(engine::Ease::OutQuad);
        engine::Tweens::Fade(group, 0, kBurstFade).SetEase(engine::Ease::InQuad);
    }
}

void InfoControl::ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) {
    ItemWord* row = RowToFill(s_word);
    // Claimed at once, not when the animation ends, so finding the same word again straight away
    // picks its next row.
    if (row) row->Claim();
    size_t start = 0;
    for (auto& handle : selects) {
        ItemBall* ball = handle.Get();
        if (!ball) continue;
        const std::string& letters = ball->Letter();
        // Searching from the end of the previous ball's letters keeps repeated letters apart. For
        // "THERE" from "TH", "E", "R", "E" the indices are 0, 2, 3 and 4; without start the last
        // "E" would land on 2 again.
        size_t found = s_word.find(letters, start);
        if (found == std::string::npos) found = start;
        if (row) {
            engine::Node* textNode = ball->textLetter ? ball->textLetter->GetNode() : ball->GetNode();
            const engine::Vec2 from = textNode->WorldPosition().XY();
            // A ball with several letters fills consecutive cells, all starting from the same
            // point.
            for (size_t k = 0; k < letters.size(); ++k) row->ShowLetterAni(static_cast<int>(found + k), from);
        }
        BurstAt(ball->GetNode());
        start = found + letters.size();
        engine::Node::Destroy(ball->GetNode());
    }

    const int total =
        Global::pCurLevel() ? static_cast<int>(Global::pCurLevel()->words.size()) : WordResidueCount;
    // Taken before the count is lowered, so the first of 5 words gives 5 - 5 = 0 and the second 5
    // - 4 = 1.
    const int praise = std::min(total - WordResidueCount, kMaxPraise);
    engine::Handle<InfoControl> self(this);
    engine::Handle<ItemWord> finished(row);
    // The delay can outlast the panel or the row, so the callback holds handles and looks both up
    // again when it fires.
    TweenMgr::DelayCall(kShowWordDelay, [self, finished, praise] {
        if (InfoControl* info = self.Get()) info->AniDestroyBall(praise);
        if (ItemWord* w = finished.Get()) w->ShowWordAni();
    });

    // The count drops immediately, so the last word calls OpenWinDialog in this same call, ahead
    // of the delayed praise.
    --WordResidueCount;
    if (WordResidueCount == 0)
        if (GameBase* game = Global::pMain().Get()) game->OpenWinDialog();
}
