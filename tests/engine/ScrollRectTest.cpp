/*
 * Drives a scroll view with drags, wheel turns and direct calls, and checks where its content ends
 * up. Input goes through the event system; the glide, the spring back and the change reports need
 * frames to pass. For the vertical list the content's anchored y is the distance scrolled, and the
 * normalized position is 1 - y / hidden length, with 2000 - 600 = 1400 units hidden. Dragged
 * content follows from the point where the drag began, not from the press, so the expected
 * distances are one step short of the pointer's path.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/EventSystemFixture.h"

using engine::Node;
using engine::ScrollRect;
using engine::Vec2;

namespace {

// A vertical list: a 400 x 600 view at the canvas centre whose content hangs from the view's
// top edge, 2000 tall. Content anchored y 0 shows the top (normalized 1); 1400 shows the bottom.
class ScrollRectTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        scrollNode = Box(canvas, "Scroll", {0, 0}, {400, 600});
        viewport = Box(scrollNode, "Viewport", {0, 0}, {0, 0});
        // Stretched over the whole scroll node with no extra size, so the viewport is also 400 x
        // 600.
        viewport->SetAnchors({0, 0}, {1, 1});
        viewport->AddComponent<engine::RectMask2D>();
        content = viewport->AddChild("Content");
        // Anchored and pivoted at the top edge, so that a larger anchored y moves the content up
        // and shows what is further down.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll = scrollNode->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vec2 v) { changes.push_back(v); });
    }

    float ContentY() const { return content->AnchoredPosition().y; }
    // Drags the pointer 50 units a frame from `from` to `to`.
    void Fling(Vec2 from, Vec2 to) {
        // Rounded, as the length is a float that may fall just under a multiple of 50. At 60
        // frames a second, 50 units a frame is a speed of 3000 units a second.
        int steps = static_cast<int>(std::lround((to - from).Length() / 50));
        Drag(from, to, steps);
    }

    Node* scrollNode = nullptr;
    Node* viewport = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> changes;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragFromWhereItBegan) {
    // The last argument leaves the pointer down, so the test can go on moving it and release it
    // itself.
    Drag({0, 0}, {30, 100}, 5, false);
    // The drag begins at the first step (6, 20), past the threshold; the content follows from there.
    EXPECT_FLOAT_EQ(ContentY(), 80);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0) << "the list does not scroll sideways";
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_GT(scroll->Velocity().y, 0);
    Events().PointerMove({30, 40});
    // Measured from where the drag began: 40 - 20 = 20. Moving back takes the content back as
    // well.
    EXPECT_FLOAT_EQ(ContentY(), 20);
    Events().PointerUp({30, 40});
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, DisabledViewDoesNotScroll) {
    scroll->SetEnabled(false);
    Drag({0, 0}, {0, 100}, 5);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

// Dragging past an end of the list.
struct EndCase {
    const char* name;
    ScrollRect::MovementType movement;
    Vec2 from, to;
    float minDuring, maxDuring;  // content y while held
    float settled;               // content y a while after the release
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollEnds : public ScrollRectTest, public ::testing::WithParamInterface<EndCase> {};

// The content is checked twice, while the pointer still holds it past the end and after it was
// released and had time to settle. The velocity must then be exactly zero, not merely small.
TEST_P(ScrollEnds, EndsHoldTheContent) {
    const EndCase& c = GetParam();
    scroll->movementType = c.movement;
    Drag(c.from, c.to, 10, false);
    EXPECT_GE(ContentY(), c.minDuring);
    EXPECT_LE(ContentY(), c.maxDuring);
    Events().PointerUp(c.to);
    Advance(3);
    EXPECT_NEAR(ContentY(), c.settled, 0.01f);
    EXPECT_EQ(scroll->Velocity(), (Vec2{}));
}

using Movement = ScrollRect::MovementType;
// The drags take ten steps and the first only begins them. At the bottom that leaves 2700 of 3000
// units, well past the end at 1400: clamped content stops there, while elastic content goes beyond
// it but stays short of the full 2700.
const EndCase kEndCases[] = {
    {"ClampedAtTheTop", Movement::Clamped, {0, 0}, {0, -300}, 0, 0, 0},
    {"ClampedAtTheBottom", Movement::Clamped, {0, -250}, {0, 2750}, 1399.99f, 1400.01f, 1400},
    // Pulled 270 beyond the top, it gives less than that and springs back after the release.
    {"ElasticGivesAtTheTop", Movement::Elastic, {0, 0}, {0, -300}, -269, -1, 0},
    {"ElasticGivesAtTheBottom", Movement::Elastic, {0, -250}, {0, 2750}, 1401, 2699, 1400},
};

// The names become part of the test names, for which GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A longer list for flings that never reach an end.
class ScrollInertia : public ScrollRectTest {
protected:
    void SetUp() override {
        ScrollRectTest::SetUp();
        content->SetSizeDelta({0, 20000});
    }
};

TEST_F(ScrollInertia, VelocityDecaysByTheDecelerationRateAndStops) {
    Fling({0, -200}, {0, 200});
    float released = ContentY();
    float v = scroll->Velocity().y;
    ASSERT_GT(v, 1000) << "a fast fling";
    // The rate is the share of the speed left after one second, so a single frame keeps its 60th
    // root. A rate of 0.25, for example, would keep about 0.977 of the speed each frame.
    const float perFrame = std::pow(scroll->decelerationRate, 1.0f / 60.0f);
    float y = released;
    for (int frame = 0; frame < 30; ++frame) {
        AdvanceFrames(1);
        float next = scroll->Velocity().y;
        EXPECT_NEAR(next / v, perFrame, 1e-4f) << "frame " << frame;
        // The move matches the velocity read after the frame, so the velocity decays first and
        // then moves the content.
        EXPECT_NEAR(ContentY() - y, next / 60.0f, 1e-2f) << "the content moves by the velocity";
        v = next;
        y = ContentY();
    }
    Advance(6);
    // Multiplying by a rate alone would not bring the speed to zero, so a slow glide has to be cut
    // off.
    EXPECT_EQ(scroll->Velocity(), (Vec2{}));
    float stopped = ContentY();
    EXPECT_GT(stopped, y);
    AdvanceFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), stopped) << "stopped for good";
}

TEST_F(ScrollInertia, RunsWhileTheGameIsPaused) {
    // With game time standing still, the glide can only move by real time.
    engine::Time::SetTimeScale(0);
    Fling({0, -200}, {0, 200});
    float released = ContentY();
    AdvanceFrames(10);
    EXPECT_GT(ContentY(), released + 100);
}

TEST_F(ScrollInertia, WithoutInertiaTheContentStopsAtTheRelease) {
    scroll->inertia = false;
    Fling({0, -200}, {0, 200});
    float released = ContentY();
    AdvanceFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), released);
    EXPECT_EQ(scroll->Velocity(), (Vec2{}));
}

TEST_F(ScrollInertia, StopMovementStopsTheGlide) {
    Fling({0, -200}, {0, 200});
    // Called straight after the release, before a frame has let the content glide.
    scroll->StopMovement();
    float released = ContentY();
    AdvanceFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), released);
}

TEST_F(ScrollInertia, PressStopsTheGlide) {
    // With the content at 1200 its top is at canvas y 300 + 1200 = 1500, so this cell sits at 0.
    Node* cell = Box(content, "Cell", {0, -1500}, {300, 80});
    cell->AddComponent<engine::Button>();
    struct Where {
        const char* name;
        Vec2 at;
        Node* hit;
    } wheres[] = {{"on the view", {0, 250}, viewport}, {"on a button in the list", {0, 0}, cell}};
    for (auto& w : wheres) {
        SCOPED_TRACE(w.name);
        content->SetAnchoredPosition({0, 1200});  // the cell at canvas y 0
        scroll->SetVelocity({0, 2000});
        // One frame at 2000 units a second moves the list by about 33. The cell is 80 tall and so
        // still lies under (0, 0).
        AdvanceFrames(1);
        ASSERT_GT(ContentY(), 1200) << "gliding";
        ASSERT_EQ(HitNode(w.at), w.hit);
        Events().PointerDown(w.at);
        EXPECT_EQ(scroll->Velocity(), (Vec2{}));
        float held = ContentY();
        AdvanceFrames(5);
        EXPECT_FLOAT_EQ(ContentY(), held);
        // Released so that the second place starts without a press held over from the first.
        Events().PointerUp(w.at);
    }
}

TEST_F(ScrollRectTest, DragThatStartsOnAButtonScrollsTheList) {
    content->SetAnchoredPosition({0, 700});
    Node* cell = Box(content, "Cell", {0, -900}, {300, 80});  // at canvas y 100
    auto* button = cell->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Events().PointerDown({0, 100});
    ASSERT_EQ(Events().Pointer().pointerPress.Get(), cell);
    // The press and the drag go to different nodes: the button takes the press, and the first
    // ancestor that handles drags takes the drag.
    ASSERT_EQ(Events().Pointer().pointerDrag.Get(), scrollNode)
        << "buttons do not drag; the list behind does";
    AdvanceFrames(1);
    for (float y : {60.0f, 20.0f, -20.0f, -60.0f, -100.0f}) {
        Events().PointerMove({0, y});
        AdvanceFrames(1);
    }
    // Beginning the drag took the press away from the button, which is why the release below
    // counts no click.
    EXPECT_FALSE(button->IsPressed());
    Events().PointerUp({0, -100});
    EXPECT_FLOAT_EQ(ContentY(), 700 - 160) << "followed from where the drag began (y 60)";
    EXPECT_EQ(clicks, 0);

    // Once the list rests, a tap on the same button clicks.
    AdvanceFrames(2);
    // The drag left the list gliding. It is halted first, and the tap is aimed at where the button
    // has come to by then.
    scroll->StopMovement();
    Tap(cell->TransformPoint({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ValueChangedReportsTheNormalizedPositionWhenTheContentMoves) {
    AdvanceFrames(1);
    ASSERT_EQ(changes.size(), 1u) << "the first frame reports where the list starts";
    EXPECT_FLOAT_EQ(changes.back().y, 1);
    AdvanceFrames(5);
    EXPECT_EQ(changes.size(), 1u) << "nothing moved";

    // 0.25 means three quarters of the way down, y 1050.
    scroll->SetVerticalNormalizedPosition(0.25f);
    AdvanceFrames(1);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-5f);

    content->SetAnchoredPosition({0, 700});  // moved by someone else
    AdvanceFrames(1);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes.back().y, 0.5f, 1e-5f);

    // The content keeps its y of 700, but 2800 units are now hidden, so the fraction becomes 0.75.
    // A change of size alone must be reported too.
    content->SetSizeDelta({0, 3400});  // the list grew: same place, other fraction
    AdvanceFrames(1);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes.back().y, 1 - 700.0f / 2800.0f, 1e-5f);

    changes.clear();
    // Without this the glide after the release would add reports of its own to the count below.
    scroll->inertia = false;
    Drag({0, 0}, {0, 200}, 4);
    AdvanceFrames(3);
    // Frames: press, then four moves of which the first begins the drag without moving.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes.back().y, scroll->VerticalNormalizedPosition(), 1e-6f);
    EXPECT_LT(changes.back().y, changes.front().y) << "dragging up moves towards the bottom";
}

// normalizedPosition set and read back, and where it puts the content.
struct NormalizedCase {
    float scale;  // of the content
    float value;
    float contentY;
};

void PrintTo(const NormalizedCase& c, std::ostream* os) {
    *os << "scale " << c.scale << ", value " << c.value;
}

class NormalizedPosition : public ScrollRectTest, public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(NormalizedPosition, SetThenGetRoundTrips) {
    const NormalizedCase& c = GetParam();
    // Scale comes before the position is set, because the hidden length depends on it.
    content->SetLocalScale({c.scale, c.scale, 1});
    // A start that matches none of the expected results, so the setter has to move the content.
    content->SetAnchoredPosition({0, 123});
    scroll->SetVerticalNormalizedPosition(c.value);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.value, 1e-5f);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-2f);
    // Sets both axes, handing the horizontal value back as it was read, so only a side effect
    // could move the list.
    scroll->SetNormalizedPosition({scroll->HorizontalNormalizedPosition(), c.value});
    EXPECT_NEAR(ContentY(), c.contentY, 1e-2f) << "setting the same position again changes nothing";
}

const NormalizedCase kNormalizedCases[] = {
    {1, 1, 0},
    {1, 0, 1400},
    {1, 0.5f, 700},
    {1, 0.25f, 1050},
    // Twice as tall on screen: 4000 units of which 3400 are hidden.
    {2, 0.5f, 1700},
    {2, 0, 3400},
};

INSTANTIATE_TEST_SUITE_P(Cases, NormalizedPosition, ::testing::ValuesIn(kNormalizedCases));

TEST_F(ScrollRectTest, HorizontalListsRunFromLeftToRight) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // Anchored at the view's centre with the pivot on the left edge, so the anchored x is where
    // that edge lies. The content is 1600 wide in a view of 400, which leaves 1200 hidden; a value
    // of 0.5 gives -200 - 600 = -800.
    content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1600, 600});
    for (float value : {0.0f, 0.5f, 1.0f}) {
        scroll->SetHorizontalNormalizedPosition(value);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), value, 1e-5f);
        // The content's left edge goes from the view's left edge (-200) to 1200 beyond it.
        EXPECT_NEAR(content->AnchoredPosition().x, -200 - value * 1200, 1e-2f);
    }
    scroll->SetHorizontalNormalizedPosition(0);
    // Five steps of 20, of which the first begins the drag: the content moves 80.
    Drag({0, 0}, {-100, 0}, 5);
    EXPECT_NEAR(content->AnchoredPosition().x, -200 - 80, 1e-2f);
}

TEST_F(ScrollRectTest, ShortContentDoesNotScroll) {
    // Shorter than the view's 600, so the hidden length would be negative and the content must
    // stay at the top.
    content->SetSizeDelta({0, 300});
    scroll->movementType = Movement::Clamped;
    Drag({0, 0}, {0, 100}, 5);
    EXPECT_FLOAT_EQ(ContentY(), 0) << "nothing to scroll";
}

// The wheel, `notches` away from the user, starting in the middle of the list.
struct WheelCase {
    const char* name;
    Movement movement;
    float start;
    Vec2 notches;
    // Content y right after the wheel event, before a frame has passed; `settled` is the value two
    // seconds later.
    float during;
    float settled;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class Wheel : public ScrollRectTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, WheelScrollsBySensitivity) {
    const WheelCase& c = GetParam();
    scroll->movementType = c.movement;
    scroll->scrollSensitivity = 50;
    content->SetAnchoredPosition({0, c.start});
    Events().Scroll({0, 0}, c.notches);
    EXPECT_NEAR(ContentY(), c.during, 1e-3f);
    Advance(2);
    EXPECT_NEAR(ContentY(), c.settled, 1e-2f);
}

// Each notch is worth 50 units. Turning away from the user lowers y, 700 - 50 = 650, while a
// positive sideways notch raises it to 750. At the top, 20 - 50 = -30: clamped content is held at
// 0, elastic content takes the whole -30 and then springs back. Where no end is passed the two
// values are equal, as the wheel starts no glide.
const WheelCase kWheelCases[] = {
    {"AwayFromUserShowsWhatIsAbove", Movement::Elastic, 700, {0, 1}, 650, 650},
    {"TowardsUserShowsWhatIsBelow", Movement::Elastic, 700, {0, -2}, 800, 800},
    {"SidewaysWheelScrollsAVerticalList", Movement::Elastic, 700, {1, 0}, 750, 750},
    {"ClampedAtTheTop", Movement::Clamped, 20, {0, 1}, 0, 0},
    {"ElasticSpringsBackFromTheTop", Movement::Elastic, 20, {0, 1}, -30, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Wheel, ::testing::ValuesIn(kWheelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, CopiesScrollTheirOwnContent) {
    Node* copy = Node::Instantiate(*scrollNode, canvas);
    auto* copied = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copied, nullptr);
    // References inside the copied tree must point at the copy's own nodes; otherwise the call
    // below would scroll the original list.
    EXPECT_EQ(copied->content.Get(), copy->Find("Viewport/Content"));
    EXPECT_EQ(copied->viewport.Get(), copy->Find("Viewport"));
    copied->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(copy->Find("Viewport/Content")->AnchoredPosition().y, 1400);
    EXPECT_FLOAT_EQ(ContentY(), 0) << "the original stays";
}

}  // namespace
