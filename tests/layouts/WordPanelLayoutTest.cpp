#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/NodeGeometry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "layouts/Layouts.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"
#include "wordplay/BallBase.h"
#include "wordplay/DictionartDialog.h"
#include "wordplay/GameBase.h"
#include "wordplay/GameMain.h"
#include "wordplay/InfoControl.h"
#include "wordplay/ItemBall.h"
#include "wordplay/ItemWord.h"
#include "wordplay/TutorialsControl.h"

namespace {

std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every shipped level's word panel on the shipped level screen, with no word found and with
// every word found: each slot and each found word sits inside the panel, under its caption
// and on screen, and every ball of the level shows its letters inside its circle.
class WordPanelLayoutTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsSystem::Instance();
        ASSERT_TRUE(InitBaseData::LoadContent());
        Layouts::RegisterAll();
        // A player who has had the first level's tutorial: its dim layer would take the taps.
        engine::PlayerPrefs::SetInt(TutorialsControl::FlagKey(0), 1);
        LoadMgr::LoadNode("GameScene");
        auto* game = dynamic_cast<GameMain*>(Global::pMain().Get());
        ASSERT_NE(game, nullptr);
        info = game->pInfoCtrl.Get();
        ASSERT_NE(info, nullptr);
        // Past the opening transition, which shows the first level itself.
        Advance(3);
        const engine::Vec2 visible = engine::Screen::VisibleSize();
        screen = {-visible.x / 2, -visible.y / 2, visible.x, visible.y};
        // The panel's frame is drawn inside its rectangle.
        engine::Rect outer = NodeGeometry::ScreenRect(*info->GetNode());
        panel = {outer.x + kFrame, outer.y + kFrame, outer.width - 2 * kFrame, outer.height - 2 * kFrame};
        title = NodeGeometry::ScreenRect(*info->textTitle->GetNode());
    }

    void ShowLevel(size_t index) {
        Global::nCurLevel() = Global::nMaxLevel() = static_cast<int>(index);
        Global::InitLevelData();
        info->Init();
        AdvanceFrames(2);  // the grid lays its rows out on the next frame
    }

    std::vector<ItemWord*> Rows() const {
        std::vector<ItemWord*> rows;
        for (auto& item : info->pGridLayout->items)
            if (engine::Node* n = item.Get()) rows.push_back(n->GetComponent<ItemWord>());
        return rows;
    }

    // Where a slot or a found word may go: inside the panel, below its caption, on screen.
    // Adds what is wrong with `r` to `problems`.
    void CheckPlaced(const engine::Rect& r, const std::string& what, std::vector<std::string>& problems) {
        if (!NodeGeometry::Inside(r, panel))
            problems.push_back(what + " " + Describe(r) + " leaves the panel " + Describe(panel));
        if (!NodeGeometry::Inside(r, screen)) problems.push_back(what + " " + Describe(r) + " is off screen");
        if (Overlap(r, title)) problems.push_back(what + " " + Describe(r) + " covers the caption");
    }

    // What is wrong with the panel of level `index` (0-based), empty and then full.
    std::vector<std::string> CheckLevel(size_t index) {
        std::vector<std::string> problems;
        ShowLevel(index);
        NodeGeometry::TextBox box;
        if (geometry.MeasureText(*info->textTitle->GetNode(), box)) title = box.drawn;
        std::vector<ItemWord*> rows = Rows();
        if (rows.size() != Global::ltLevels()[index].words.size()) problems.push_back("missing rows");
        for (ItemWord* row : rows) {
            for (size_t c = 0; c < row->ltLetter.size(); ++c) {
                engine::Node* cell = row->ltLetter[c].Get();
                if (!cell) continue;
                const std::string what = row->Word() + " slot " + std::to_string(c + 1);
                CheckPlaced(NodeGeometry::ScreenRect(*cell), what, problems);
                // A letter that lands must fit its slot.
                engine::Node* letter = row->LetterText(c);
                letter->SetActive(true);
                if (geometry.MeasureText(*letter, box) && box.overflows)
                    problems.push_back(what + ": letter overflows");
            }
        }

        // Every word found: each row turns into its word, centred where its slots were, on a
        // button at least as wide as the word.
        for (ItemWord* row : rows) row->ShowWordAni();
        Advance(0.5);
        for (ItemWord* row : rows) {
            const std::string what = "found " + row->Word();
            const engine::Rect slots = NodeGeometry::ScreenRect(*row->GetNode());
            if (!row->imgBg || !row->textWord) {
                problems.push_back(what + " has no button");
                continue;
            }
            const engine::Rect tappable = NodeGeometry::ScreenRect(*row->imgBg->GetNode());
            if (!geometry.MeasureText(*row->textWord->GetNode(), box)) {
                problems.push_back(what + " shows no text");
                continue;
            }
            CheckPlaced(box.drawn, what, problems);
            if (box.overflows) problems.push_back(what + " overflows its label");
            if (!NodeGeometry::Inside(box.drawn, tappable))
                problems.push_back(what + " " + Describe(box.drawn) + " is wider than its button " +
                                   Describe(tappable));
            if (std::fabs(box.drawn.Center().x - slots.Center().x) > 2 ||
                std::fabs(box.drawn.Center().y - slots.Center().y) > 4)
                problems.push_back(what + " " + Describe(box.drawn) + " is off its slots' centre " +
                                   Describe(slots));
        }
        return problems;
    }

    static constexpr float kFrame = 8;
    InfoControl* info = nullptr;
    NodeGeometry geometry;
    engine::Rect screen, panel, title;
};

TEST_F(WordPanelLayoutTest, EverySlotAndFoundWordOfEveryLevelSitsInsideThePanel) {
    ASSERT_FALSE(Global::ltLevels().empty());
    // The levels that stretch the panel most, found from the data.
    size_t most = 0, longest = 0;
    auto longestWord = [](const LevelData& l) {
        size_t n = 0;
        for (auto& w : l.words) n = std::max(n, w.size());
        return n;
    };
    for (size_t i = 0; i < Global::ltLevels().size(); ++i) {
        if (Global::ltLevels()[i].words.size() > Global::ltLevels()[most].words.size()) most = i;
        if (longestWord(Global::ltLevels()[i]) > longestWord(Global::ltLevels()[longest])) longest = i;
    }
    std::string failed;
    int failedLevels = 0;
    for (size_t level = 0; level < Global::ltLevels().size(); ++level) {
        std::vector<std::string> problems = CheckLevel(level);
        if (problems.empty()) continue;
        ++failedLevels;
        std::string tag = level == most ? " (the most words)" : level == longest ? " (the longest word)" : "";
        // One example of each kind of fault per level, so that one run shows them all.
        failed += "\nlevel " + std::to_string(level + 1) + tag + ":";
        for (const char* kind : {"leaves the panel", "off screen", "covers the caption", "overflows",
                                 "wider than", "off its slots", "no text", "no button", "missing"}) {
            auto it = std::find_if(problems.begin(), problems.end(), [kind](const std::string& p) {
                return p.find(kind) != std::string::npos;
            });
            if (it != problems.end()) failed += "\n    " + *it;
        }
    }
    EXPECT_EQ(failedLevels, 0) << "of " << Global::ltLevels().size() << " levels:" << failed;
}

TEST_F(WordPanelLayoutTest, EveryBallOfEveryLevelShowsItsLettersInsideItsCircle) {
    BallBase* board = Global::pMain()->pBallCtrl.Get();
    ASSERT_NE(board, nullptr);
    ItemBall* cell = board->pCellBall.Get();
    ASSERT_NE(cell, nullptr);
    std::shared_ptr<engine::Node> copy = engine::Node::Instantiate(*cell->GetNode());
    copy->SetActive(true);
    ItemBall* ball = copy->GetComponent<ItemBall>();
    for (size_t level = 0; level < Global::ltLevels().size(); ++level)
        for (auto& [word, records] : Global::ltLevels()[level].details)
            for (const LetterData& record : records) {
                ball->Init(record.cr, record.size);
                NodeGeometry::TextBox box;
                ASSERT_TRUE(geometry.MeasureText(*ball->textLetter->GetNode(), box));
                // The glyphs' box (capitals take about three quarters of the line) within the
                // circle of the ball's diameter.
                const float radius = static_cast<float>(record.size) / 2;
                const float halfW = box.width / 2, halfH = 0.75f * static_cast<float>(box.fontSize) / 2;
                EXPECT_LE(std::sqrt(halfW * halfW + halfH * halfH), radius)
                    << "level " << level + 1 << " \"" << record.cr << "\" of size " << record.size << " is "
                    << box.width << " wide at font " << box.fontSize;
                if (HasFailure()) return;
            }
}

TEST_F(WordPanelLayoutTest, AFingerOnAFoundWordOpensTheDictionaryTitledWithThatWord) {
    size_t most = 0;
    for (size_t i = 0; i < Global::ltLevels().size(); ++i)
        if (Global::ltLevels()[i].words.size() > Global::ltLevels()[most].words.size()) most = i;
    ShowLevel(most);
    std::vector<ItemWord*> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    for (ItemWord* row : rows) row->ShowWordAni();
    Advance(0.5);
    // Near the end of the word, not only at its middle: the whole row takes the tap.
    ItemWord* row = rows[rows.size() / 2];
    const std::string word = row->Word();
    const engine::Rect r = NodeGeometry::ScreenRect(*row->GetNode());
    engine::Node* hit = TapAt({r.x + r.width * 0.85f, r.y + r.height / 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, row->imgBg->GetNode());
    Advance(0.5);
    auto* dialog = engine::Runtime::Instance().Root()->GetComponentInChildren<DictionartDialog>();
    ASSERT_NE(dialog, nullptr) << "the dictionary opens";
    ASSERT_TRUE(dialog->textTitle);
    EXPECT_EQ(dialog->textTitle->GetText(), word);
    NodeGeometry::TextBox box;
    ASSERT_TRUE(geometry.MeasureText(*dialog->textTitle->GetNode(), box));
    EXPECT_FALSE(box.overflows) << word;
}

TEST_F(WordPanelLayoutTest, NothingAFoundWordsFlightsCreateOutlivesThem) {
    // The level whose words take the most balls.
    size_t best = 0, most = 0;
    for (size_t i = 0; i < Global::ltLevels().size(); ++i) {
        size_t balls = 0;
        for (auto& entry : Global::ltLevels()[i].details) balls += entry.second.size();
        if (balls > most) most = balls, best = i;
    }
    Global::nCurLevel() = Global::nMaxLevel() = static_cast<int>(best);
    Global::InitLevelData();
    Global::pMain()->ShowLevel();
    BallBase* board = Global::pMain()->pBallCtrl.Get();
    Advance(BallBase::kSpawnInterval * static_cast<double>(most) + 1);
    engine::Node* top = SceneMgr::tfTopRoot() ? SceneMgr::tfTopRoot().Get() : TweenMgr::TopRoot();
    ASSERT_NE(top, nullptr);
    auto live = [top] {
        size_t n = 0;
        for (auto& c : top->Children()) n += !c->IsDestroyed();
        return n;
    };
    const size_t before = live();
    size_t letters = 0;
    std::vector<const ItemBall*> used;
    // Every word but the last (which would start the win dialogs) handed to the panel with
    // its own balls, one after another.
    const auto& details = Global::pCurLevel()->details;
    size_t handed = 0;
    for (auto& [word, records] : details) {
        if (++handed == details.size()) break;
        std::vector<engine::Handle<ItemBall>> balls;
        for (const LetterData& record : records)
            for (auto& h : board->ltItem) {
                ItemBall* b = h.Get();
                if (!b || b->Letter() != record.cr || std::find(used.begin(), used.end(), b) != used.end())
                    continue;
                used.push_back(b);
                balls.push_back(h);
                break;
            }
        ASSERT_EQ(balls.size(), records.size()) << word;
        letters += balls.size();
        info->ShowWord(word, balls);
        Advance(0.2);
    }
    EXPECT_GT(live(), before) << "the bursts show while the letters fly";
    Advance(3);
    EXPECT_EQ(live(), before) << "after " << letters << " balls burst";
}

TEST_F(WordPanelLayoutTest, TheCornerButtonsAndTheBonusJarStayClearOfThePanelAndOnScreen) {
    engine::Node* scene = info->GetNode()->Parent();
    const engine::Rect outer = NodeGeometry::ScreenRect(*info->GetNode());
    for (const char* name : {"BtnMoney", "BtnMenu"}) {
        engine::Node* node = scene->Find(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_FALSE(Overlap(NodeGeometry::ScreenRect(*node), outer)) << name << " covers the panel";
    }
    engine::Node* jar = scene->Find("WordStorage");
    ASSERT_NE(jar, nullptr);
    ShowLevel(0);
    for (const char* part : {"", "Count", "Slider", "SliderTrack"}) {
        engine::Node* node = *part ? jar->Find(part) : jar;
        ASSERT_NE(node, nullptr) << part;
        EXPECT_TRUE(NodeGeometry::Inside(NodeGeometry::ScreenRect(*node), screen)) << "the jar's " << part;
    }
    NodeGeometry::TextBox count;
    ASSERT_TRUE(geometry.MeasureText(*jar->Find("Count"), count));
    EXPECT_FALSE(count.clipped || count.overflows);
}

}  // namespace
