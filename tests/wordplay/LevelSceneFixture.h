/*
 * Builds a small playable level in code for the tests that need real balls, word rows and taps.
 * SetUp assembles the scene while it is inactive, wires the controllers to each other and records
 * dispatcher events; StartLevel then publishes a level through Global, initialises the
 * controllers, waits for the drop and lays the balls out in a grid. Tests tap balls by index and
 * read the outcome through helpers such as Selection, Cells, Sounds and Count. MakeLevel supplies
 * the level data, and must be followed by StartLevel before Ball() returns anything.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/LevelData.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/ParticleSystemControl.h"
#include "foundation/SceneMgr.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"
#include "widgets/GridLayoutCenter.h"
#include "wordplay/BallControl.h"
#include "wordplay/BallImage.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/GameBase.h"
#include "wordplay/InfoControl.h"
#include "wordplay/ItemBall.h"
#include "wordplay/ItemWord.h"
#include "wordplay/LetterGroupControl.h"

// A level controller that only registers itself: the board and the panel are driven by the
// tests directly.
class StubGame : public engine::ComponentOf<StubGame, GameBase> {
public:
    void InitLevel() override {}
    void ShowLevel() override {}
    void HideLevel() override {}
    // No hint letter exists in this stub, so code that asks the controller for one gets null.
    engine::Node* GetHintLetter() override { return nullptr; }
};

// A small level screen: a controller with its bonus-word counter, a word panel, the spelled
// letters preview and a board with its ball template, all wired as the level screen wires
// them. Balls are bodies in a world without gravity: once dropped, each is put in a grid cell
// of its own, where it stays, so that taps hit exactly one ball.
class LevelSceneTest : public GameTest {
protected:
    static constexpr int kPreviewFontSize = 60;
    // Width of one letter cell in the row template, named so that a test can work out cell
    // positions from it.
    static constexpr float kCellWidth = 50;

    void SetUp() override {
        GameTest::SetUp();
        // Worlds made before the physics system is up are never stepped.
        engine::PhysicsSystem::Instance();
        engine::Node* root = engine::Runtime::Instance().Root();
        // An empty sound table: every sound played is logged as missing, naming it.
        root->AddChild("Audio")->AddComponent<AudioMgr>();
        engine::Node* top = root->AddChild("Top");
        SceneMgr::tfTopRoot() = top;

        engine::Node* scene = root->AddChild("GameScene");
        // Inactive until everything is wired: components added below would otherwise wake up while
        // their references to each other are still null.
        scene->SetActive(false);
        physics = scene->AddComponent<engine::PhysicsScene>();
        physics->SetGravity({0, 0});
        // The order matters for the last step. BuildBoard reads `game`, `info` and `preview`,
        // which the three calls before it set.
        BuildGame(scene);
        BuildInfo(scene);
        BuildPreview(scene);
        BuildBoard(scene);
        scene->SetActive(true);

        for (const char* name :
             {"TutorialsTouchBall", "StopHintWord", "AddHintBallCondition", "StopHintBallCondition"}) {
            // A std::string copy, so that the handler stored in the dispatcher holds its own text
            // and does not depend on the loop variable.
            std::string key = name;
            DispatcherMgr::On(key, this, key, [this, key] { events.push_back(key); });
        }
        // This event carries the name of the condition met, which is joined on with a colon. A
        // test passes the joined text to Count, for example
        // "TutorialsEqualCondition:TouchLetterBall_A".
        DispatcherMgr::On("TutorialsEqualCondition", this, "equal", [this](const std::string& what) {
            events.push_back("TutorialsEqualCondition:" + what);
        });
        // Stored as handles, because a ball reported here may be destroyed before the test looks
        // at it.
        DispatcherMgr::On("RemoveLetterBall", this, "remove",
                          [this](ItemBall* ball) { removedBalls.emplace_back(ball); });
        // Drops whatever the building of the scene logged, so that Sounds() starts from an empty
        // list.
        ClearLog();
    }

    // ---- the level
    using Entry = std::pair<std::string, std::vector<std::string>>;
    // Target words in order of `entries` unless `words` is given; each entry lists its balls.
    static LevelData MakeLevel(const std::vector<Entry>& entries, std::vector<std::string> words = {},
                               std::vector<std::string> storages = {}) {
        LevelData level;
        level.title = "Test level";
        for (auto& [word, balls] : entries) {
            std::vector<LetterData> records;
            // Each ball gets size 100, a radius of 50. A test that needs another size edits the
            // record in `details` before starting the level.
            for (auto& text : balls) records.push_back({text, 100});
            level.details.Set(word, records);
        }
        // Without an explicit list the keys of `details` become the target words. A list given by
        // the test replaces them completely, so its order and contents can differ from the
        // entries.
        if (words.empty())
            for (auto& entry : level.details) level.words.push_back(entry.first);
        else
            level.words = std::move(words);
        level.storages = std::move(storages);
        return level;
    }

    // Shows the panel, the counter and the board for `data` as level `index`, waits until
    // every ball has dropped and lays the balls out.
    void StartLevel(LevelData data, int index = 0) {
        // Moved into the member first, because the global below keeps a pointer to it and the
        // level must live as long as the test. The parameter is a copy, so passing `level` itself
        // is fine.
        level = std::move(data);
        Global::nCurLevel() = index;
        // Set before the three Init calls, which take no arguments and so cannot be handed the
        // level.
        Global::pCurLevel() = &level;
        info->Init();
        storage->Init();
        board->Init();
        size_t records = 0;
        for (auto& entry : level.details) records += entry.second.size();
        // One spawn interval for each ball plus a margin of 0.1 s. For GO, with balls g and o,
        // that is two intervals and 0.1 s. A shorter wait would leave late balls out of the copy
        // taken next.
        Advance(BallBase::kSpawnInterval * static_cast<double>(records) + 0.1);
        // A copy, so that a ball keeps its index in the test even when the board's own list
        // changes during play.
        balls = board->ltItem;
        Arrange();
    }

    // Six balls to a row, 120 apart both ways, which leaves a gap of 20 between balls of size 100.
    // Ball 7 is in column 1 of row 1, at (-300 + 120, -120) = (-180, -120). Destroyed balls leave
    // their cell empty and the others keep their places.
    void Arrange() {
        for (size_t i = 0; i < balls.size(); ++i)
            if (ItemBall* ball = balls[i].Get()) {
                ball->GetNode()->SetLocalPosition(
                    {-300 + 120.0f * static_cast<float>(i % 6), -120.0f * static_cast<float>(i / 6), 0});
                // At rest: the drop left them pushing each other apart.
                ball->Rigid->SetVelocity({0, 0});
                // Spin is cleared as well as speed; with no gravity in this world a ball left
                // turning would have nothing to settle it.
                ball->Rigid->SetAngularVelocity(0);
            }
    }

    // Null for an index past the end and for a ball that is gone, so a test that expects a ball
    // must not use a bad index: TapBall dereferences the result unchecked.
    ItemBall* Ball(size_t i) const { return i < balls.size() ? balls[i].Get() : nullptr; }
    engine::Node* TapBall(size_t i) { return Tap(Ball(i)->GetNode()); }
    void TapBalls(std::initializer_list<size_t> order) {
        for (size_t i : order) TapBall(i);
    }

    // Ball texts in the order they were selected, each followed by a bar. The bar keeps ball
    // boundaries visible: T then H reads "T|H|", while a single TH ball reads "TH|".
    std::string Selection() const {
        std::string s;
        for (auto& b : board->ltSelect) s += b->Letter() + "|";
        return s;
    }
    static bool Selected(const ItemBall* ball) { return ball->tfSelect->ActiveSelf(); }

    // The sounds played since the log was last cleared, in order.
    std::vector<std::string> Sounds() const {
        // A sound that is not in the table is logged with this text followed by its name, so the
        // rest of the line after the marker is the name.
        static const std::string kMarker = "AudioMgr play not key:";
        std::vector<std::string> out;
        for (auto& line : LogLines())
            if (auto at = line.find(kMarker); at != std::string::npos) {
                std::string name = line.substr(at + kMarker.size());
                // This track is left out so that tests can compare the list with just the effects
                // they caused.
                if (name != "music_002") out.push_back(name);
            }
        return out;
    }
    // Compares whole strings, so an event recorded with a condition name counts only under its
    // full joined text.
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }
    // Two seconds after it starts, each win sequence has one of its dialogs open: the piggy
    // bank's, then the win dialog.
    static int WinSequencesStarted() {
        int n = 0;
        // Dialogs are direct children of the root, and one that is already marked destroyed is
        // skipped so that a closed dialog is not counted again.
        for (auto& node : engine::Runtime::Instance().Root()->Children())
            if (!node->IsDestroyed())
                n += node->Name() == "EndPigBankDialog(Clone)" || node->Name() == "WinDialog";
        return n;
    }

    ItemWord* Row(size_t i) const { return info->pGridLayout->items[i]->GetComponent<ItemWord>(); }
    // The row's cells, "_" for an unfilled one.
    static std::string Cells(const ItemWord* row) {
        // One entry for each cell in order. A cell counts as filled when its text node is active,
        // so a three-cell row with just the middle letter O shown reads "_O_".
        std::string s;
        for (size_t i = 0; i < row->ltLetter.size(); ++i) {
            engine::Node* text = row->LetterText(i);
            s += text->ActiveSelf() ? text->GetComponent<engine::Text>()->GetText() : "_";
        }
        return s;
    }

    LevelData level;
    // Filled by StartLevel; handles rather than pointers, since balls are destroyed during play
    // and a stale entry then yields null.
    std::vector<engine::Handle<ItemBall>> balls;
    std::vector<std::string> events;
    std::vector<engine::Handle<ItemBall>> removedBalls;

    engine::PhysicsScene* physics = nullptr;
    StubGame* game = nullptr;
    BallControl* board = nullptr;
    InfoControl* info = nullptr;
    LetterGroupControl* preview = nullptr;
    BonusWordsControl* storage = nullptr;

private:
    static engine::Text* AddText(engine::Node* parent, const std::string& name, int fontSize) {
        auto* text = parent->AddChild(name)->AddComponent<engine::Text>();
        text->SetFontSize(fontSize);
        return text;
    }

    // Must run first: BuildBoard hands the board to `game`. The counter is placed under
    // "Menu/WordStorage" below the controller's node.
    void BuildGame(engine::Node* scene) {
        engine::Node* node = scene->AddChild("Game");
        game = node->AddComponent<StubGame>();
        engine::Node* counter = node->AddChild("Menu")->AddChild("WordStorage");
        counter->SetLocalPosition({-300, 560, 0});
        storage = counter->AddComponent<BonusWordsControl>();
        storage->textCount = AddText(counter, "Count", 30);
        auto* slider = counter->AddChild("Slider")->AddComponent<engine::Image>();
        slider->type = engine::Image::Type::Filled;
        // The slider is a picture only and must not catch taps meant for what lies under it.
        slider->raycastTarget = false;
        storage->imgSlider = slider;
        engine::Node* anim = counter->AddChild("Anim");
        // Starts hidden, so a test that finds it active knows the counter switched it on.
        anim->SetActive(false);
        storage->anim = anim;
    }

    void BuildInfo(engine::Node* scene) {
        engine::Node* node = scene->AddChild("Info");
        node->SetLocalPosition({0, 400, 0});
        info = node->AddComponent<InfoControl>();
        info->canvasGroup = node->AddComponent<engine::CanvasGroup>();
        info->textTitle = AddText(node, "Title", 40);
        info->textLevel = AddText(node, "Level", 30);
        engine::Node* props = node->AddChild("PropLayer");
        // Empty nodes in place of the prop buttons: the names and their order are there, but
        // nothing on them can be clicked.
        for (const char* name : {"ButtonHintBall", "ButtonRefresh", "ButtonHintWord"}) props->AddChild(name);
        info->tfPropBtnLayer = props;

        engine::Node* praise = node->AddChild("Praise");
        auto* praiseImage = praise->AddComponent<engine::Image>();
        praiseImage->raycastTarget = false;
        praise->AddChild("text_lizi_eff")->SetActive(false);
        praise->SetActive(false);
        info->imgRewardWord = praiseImage;

        engine::Node* gridNode = node->AddChild("Grid");
        // The width of 640 is the room rows have to be laid out in; the height starts at 0.
        gridNode->SetSize({640, 0});
        gridNode->AddChild("Content");
        info->pGridLayout = gridNode->AddComponent<GridLayoutCenter>();

        engine::Node* rowNode = node->AddChild("Row");
        // A template row, with a template cell inside it. Both stay inactive and serve as
        // patterns, so Row() reads rows from the grid's items and never this node.
        rowNode->SetSize({0, 60});
        auto* row = rowNode->AddComponent<ItemWord>();
        row->tfLetter = rowNode->AddChild("Letters");
        engine::Node* cell = rowNode->AddChild("Cell");
        cell->SetSize({kCellWidth, 60});
        // The letter is hidden in the template, so a fresh cell reads "_" in Cells() until its
        // text is switched on.
        AddText(cell, "Text", 40)->GetNode()->SetActive(false);
        cell->SetActive(false);
        row->tfCellLetter = cell;
        engine::Node* bg = rowNode->AddChild("Bg");
        row->imgBg = bg->AddComponent<engine::Image>();
        bg->AddComponent<engine::Button>();
        row->textWord = AddText(bg, "Word", 40);
        // The finished-word background carries its own button and starts hidden along with the
        // word written on it.
        bg->SetActive(false);
        rowNode->SetActive(false);
        info->pCellItem = row;

        engine::Node* burst = node->AddChild("Burst");
        info->pCellParticleCtrl = burst->AddComponent<ParticleSystemControl>();
        burst->SetActive(false);
    }

    void BuildPreview(engine::Node* scene) {
        engine::Node* node = scene->AddChild("Preview");
        node->SetLocalPosition({0, 100, 0});
        preview = node->AddComponent<LetterGroupControl>();
        engine::Node* word = node->AddChild("Word");
        word->SetSize({0, 70});
        word->AddComponent<engine::Image>()->raycastTarget = false;  // the pill
        preview->tfWord = word;
        preview->textWord = AddText(word, "Text", kPreviewFontSize);
    }

    // Runs last, as it links the board to the panel, the preview and the controller, each already
    // built by then.
    void BuildBoard(engine::Node* scene) {
        engine::Node* node = scene->AddChild("Board");
        node->SetLocalPosition({0, -300, 0});
        board = node->AddComponent<BallControl>();
        board->pInfoCtrl = info;
        board->pLetterCtrl = preview;
        // The link back from the controller to the board, kept as a handle to the base type.
        game->pBallCtrl = engine::Handle<BallBase>(board);

        engine::Node* cell = node->AddChild("BallTemplate");
        cell->AddComponent<BallImage>();
        cell->AddComponent<engine::Button>();
        cell->AddComponent<engine::Rigidbody2D>();
        // Kept in a variable because the ball component added next needs a reference to this same
        // collider.
        auto* collider = cell->AddComponent<engine::CircleCollider2D>();
        auto* ball = cell->AddComponent<ItemBall>();
        ball->colliderCircle = collider;
        engine::Node* select = cell->AddChild("ImgSelect");
        // The selection mark lies over the ball. If it took raycasts, a second tap on a selected
        // ball would land on the mark instead of the ball's button.
        select->AddComponent<engine::Image>()->raycastTarget = false;
        select->SetActive(false);
        ball->tfSelect = select;
        ball->textLetter = AddText(cell, "Text", 48);
        engine::Node* hint = cell->AddChild("Hint");
        hint->AddComponent<engine::Image>()->raycastTarget = false;
        hint->SetActive(false);
        ball->tfHint = hint;
        // An inactive template takes no taps and has no part in the physics; the balls in play
        // come from the board.
        cell->SetActive(false);
        board->pCellBall = ball;
    }
};
