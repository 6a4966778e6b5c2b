/*
 * Checks how the object manager keeps and draws its objects, and how single drawables place and
 * measure themselves. The tests hand objects to the manager, either straight to the main list or
 * to the pending one, which is not drawn until MergePending(). Drawing goes to the headless
 * platform, whose recorded calls show order, position, angle and blending. The text tests need no
 * manager and compare widths with the font's own measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scene_manager.h"
#include "objects/drawables.h"
#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "services/font_manager.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

// Draws its name as a text so the draw order shows in the record.
class Named : public Object {
 public:
  Named(std::string name, int onLayer) {
    text = std::move(name);
    layer = onLayer;
  }
  void Draw() const override { KitDrawText(0, 0, text.c_str(), 0, -1); }
  PRAVONEL_COPIED_AS(Named, Object)
};

class Objects : public World {
 protected:
  // The base sets up a world with the title scene in it, so the scene has to be dropped after that
  // call, not before.
  void SetUp() override {
    World::SetUp();
    // Start from an empty manager: the title's objects go with the title.
    SceneManager::Instance().scene.reset();
  }
  // The manager takes ownership; the returned pointer is for the test's use and is valid only
  // while the manager keeps the object.
  Named* Add(const char* name, int layer) {
    return ObjectManager::Instance().Add(std::make_unique<Named>(name, layer));
  }
  Named* AddPending(const char* name, int layer) {
    return ObjectManager::Instance().AddPending(std::make_unique<Named>(name, layer));
  }
  // Clears the screen first so that the record holds this drawing alone; without it, a second call
  // in one test would repeat the names of the first.
  std::string DrawOrder() {
    KitClearScreen();
    ObjectManager::Instance().Draw();
    std::string order;
    for (const auto& call : headless::Calls()) order += call.text;
    return order;
  }
};

// Layers run from low to high: b on -3, then a and d on 2 in order of arrival, then c on 4. The
// count of 7 includes x, y and the hidden h, since not being drawn does not remove an object.
TEST_F(Objects, DrawnByLayerThenByArrival) {
  Add("a", 2);
  Add("b", -3);
  Add("c", 4);
  Add("d", 2);
  Add("x", 5);   // outside -3..4: kept, never drawn
  Add("y", -4);
  Named* hidden = Add("h", 0);
  hidden->visible = false;
  EXPECT_EQ(DrawOrder(), "badc");
  EXPECT_EQ(ObjectManager::Instance().MainCount(), 7u);
}

TEST_F(Objects, PendingObjectsJoinOnMergeInOrder) {
  Add("a", 0);
  AddPending("p", 0);
  AddPending("q", 0);
  EXPECT_EQ(DrawOrder(), "a");
  // The merge puts p and q behind a in the order they were added, and leaves the pending list
  // empty.
  ObjectManager::Instance().MergePending();
  EXPECT_EQ(DrawOrder(), "apq");
  EXPECT_EQ(ObjectManager::Instance().PendingCount(), 0u);
}

TEST_F(Objects, RemoveFindsMainAndPendingAndIgnoresStrangers) {
  ObjectManager& objects = ObjectManager::Instance();
  Named* a = Add("a", 0);
  Add("b", 0);
  Named* pending = AddPending("p", 0);
  objects.Remove(a);
  // A drawable removed while still pending never joins the drawn list, so it
  // cannot outlive its owner.
  objects.Remove(pending);
  objects.MergePending();
  EXPECT_EQ(DrawOrder(), "b");
  // This one lives on the stack and was never added, so Remove() must neither delete it nor touch
  // the list.
  Named stranger("s", 0);
  objects.Remove(&stranger);
  objects.Remove(nullptr);
  EXPECT_EQ(objects.MainCount(), 1u);
  // Slots freed by removal are reused without disturbing the order.
  Add("c", 0);
  // Two are added after one removal from the main list, so both a freed slot and a new one can
  // come into play; c and d must still draw after b.
  Add("d", 0);
  EXPECT_EQ(DrawOrder(), "bcd");
}

TEST_F(Objects, DeletePendingDropsOnlyPending) {
  Add("a", 0);
  AddPending("p", 0);
  ObjectManager::Instance().DeletePending();
  ObjectManager::Instance().MergePending();
  EXPECT_EQ(DrawOrder(), "a");
}

// The drawable holds pointers to the position and angle, not copies, and reads them whenever it is
// drawn.
TEST_F(Objects, CharacterDrawableFollowsItsOwner) {
  Vec2 owner(100.9, -99.5);
  double aim = 1.25;
  auto* ship = ObjectManager::Instance().Add(std::make_unique<PlayerCharacterObject>());
  ship->ownerPosition = &owner;
  ship->ownerAngle = &aim;
  ship->centre = Vec2(12, 12);
  KitClearScreen();
  ObjectManager::Instance().Draw();
  // Only the owner's values change here. The screen is not cleared between the two drawings, so
  // calls[0] shows the old values and calls[1] the new ones.
  owner.Set(200, 50);
  aim = 2.5;
  ObjectManager::Instance().Draw();
  const auto& calls = headless::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].x, 100);  // truncated toward zero
  EXPECT_EQ(calls[0].y, -99);
  EXPECT_DOUBLE_EQ(calls[0].angle, 1.25);
  EXPECT_EQ(calls[1].x, 200);
  EXPECT_DOUBLE_EQ(calls[1].angle, 2.5);
  EXPECT_EQ(calls[0].cx, 12);
}

// The plain picture is drawn in blend mode 0 and the glow in mode 2, at the same angle. The mode
// must be back at 0 afterwards, or whatever is drawn next would be blended too.
TEST_F(Objects, BulletGlowDrawsTwiceAndRestoresBlending) {
  Vec2 owner(10, 10);
  auto* bullet = ObjectManager::Instance().Add(std::make_unique<BulletGraphObject>());
  bullet->ownerPosition = &owner;
  bullet->image = 3;
  bullet->angle = 0.5;
  KitClearScreen();
  ObjectManager::Instance().Draw();
  const auto& calls = headless::Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].blendMode, 0);
  EXPECT_EQ(calls[2].blendMode, 2);
  EXPECT_EQ(calls[2].blendParam, 255);
  EXPECT_DOUBLE_EQ(calls[2].angle, 0.5);
  EXPECT_EQ(headless::CurrentBlendMode(), 0);
}

// Text widths come from the game's own font, so centring is real.
TEST_F(Objects, CentringUsesIntegerHalvesAndResetsY) {
  const char* samples[] = {"PRAVONEL", "START GAME", "i", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"};
  bool sawOdd = false;
  for (const char* sample : samples) {
    ShowStringObject text;
    text.text = sample;
    text.textStyle = {GetFont24(), 0};
    // Any value other than 0 will do: it shows that centring resets y.
    text.textPosition.SetY(77);
    text.CentreHorizontally();
    const int width = KitTextWidth(sample, static_cast<int>(std::string(sample).size()),
                                   GetFont24());
    ASSERT_GT(width, 0) << "the game's font must measure text";
    sawOdd = sawOdd || width % 2 == 1;
    // The half is an integer division: a width of 101 gives 320 - 50 = 270, where a floating-point
    // half would give 269.5. An even width cannot tell the two apart, hence sawOdd.
    EXPECT_EQ(text.textPosition.x, 320 - width / 2) << sample;
    EXPECT_EQ(text.textPosition.y, 0.0);
  }
  // A text wider than the screen starts left of it.
  ShowStringObject wide;
  wide.text = samples[3];
  wide.textStyle = {GetFont32(), 0};
  wide.CentreHorizontally();
  EXPECT_LT(wide.textPosition.x, 0.0);
  EXPECT_TRUE(sawOdd) << "no sample had an odd width: the truncation went untested";
}

TEST_F(Objects, ButtonWidthStaysUntilFittedAgain) {
  StartGameButtonObject button;
  button.text = "START GAME";
  button.textStyle = {GetFont24(), 0};
  button.FitWidthToText();
  const double fitted = button.size.x;
  EXPECT_GT(fitted, 0.0);
  // Changing the text alone leaves the size as it was; the width follows only when
  // FitWidthToText() is called again.
  button.text = "GO";
  EXPECT_EQ(button.size.x, fitted);
  button.FitWidthToText();
  EXPECT_LT(button.size.x, fitted);
  ShowStringObject caption;
  EXPECT_FALSE(caption.clickable);
  EXPECT_EQ(caption.size.x, 0.0);
}

}  // namespace
}  // namespace pravonel::testing
