/*
 * Pins down the order in which the engine calls components: waking, enabling, starting, updating,
 * disabling and destroying, and how that order bends when objects are created, switched, moved or
 * destroyed in the middle of a frame. Recorder components write each callback into a shared log,
 * and a test takes the log after each step and compares it with the exact sequence. Loading the
 * scene builds the root object, so a test that wants components from the start sets its build
 * function before it loads.
 */
#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/Harness.h"

using namespace engine;
using Log_ = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test, public testing_support::Harness {
protected:
    LifecycleTest()
    {
        // Only registers the builder, which runs when Load is called. By then build may have been
        // set; if it is empty, the scene holds just the root.
        Engine().Scenes().AddScene("Main", [this](Scene& scene) {
            root = &scene.CreateRoot("Root");
            if (build)
                build(*root);
        });
    }
    void Load() { Engine().Scenes().LoadSceneNow("Main"); }
    // Returns the log and leaves it empty, so each comparison covers only what happened since the
    // one before.
    Log_ Take() { return std::exchange(log, {}); }

    // The scenes go before the log their components write to.
    ~LifecycleTest() override { Engine().Scenes().UnloadAll(); }

    Log_ log;
    std::function<void(SceneObject&)> build;
    // Null until Load has run. The scene owns the object, so the pointer is good only while the
    // scene is loaded.
    SceneObject* root = nullptr;
};

TEST_F(LifecycleTest, SceneBuildWakesEveryComponentBeforeTheFirstStartAndUpdate)
{
    build = [this](SceneObject& r) {
        r.AddComponent<Recorder>(log, "a");
        r.CreateChild("Child").AddComponent<Recorder>(log, "b");
    };
    Load();
    // Each component is woken and enabled before the next one wakes. No Start appears, because
    // that waits for the first frame.
    EXPECT_EQ(Take(), (Log_ {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    RunFrames(2);
    // Every Start of the frame comes before its first Update, so a component can rely in Update on
    // the others having started. The second frame has updates only.
    EXPECT_EQ(Take(), (Log_ {"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndStartsBeforeItsFirstUpdate)
{
    Load();
    SceneObject& child = root->CreateChild("Hidden");
    // Must come before AddComponent: on an active object in a loaded scene the component would
    // wake as soon as it is added.
    child.SetActive(false);
    child.AddComponent<Recorder>(log, "h");
    RunFrames(1);
    EXPECT_TRUE(Take().empty());

    child.SetActive(true);
    // Activation wakes and enables at once, without a frame in between; only Start waits for the
    // frame.
    EXPECT_EQ(Take(), (Log_ {"h.Awake", "h.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Log_ {"h.Start", "h.Update"}));

    child.SetActive(false);
    child.SetActive(true);
    RunFrames(1);
    // Awake and Start happen once; enable and disable every time.
    EXPECT_EQ(Take(), (Log_ {"h.OnDisable", "h.OnEnable", "h.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedOrActivatedDuringUpdateStartsInTheNextFrame)
{
    Load();
    SceneObject& later = root->CreateChild("Later");
    later.SetActive(false);
    later.AddComponent<Recorder>(log, "later");
    auto& spawner = root->AddComponent<Recorder>(log, "spawner");
    // Gets the spawner's own Start and first Update out of the way, so that the log below holds
    // only what the spawning causes.
    RunFrames(1);
    Take();
    spawner.onUpdate = [&] {
        // Makes this a one-time action; otherwise each later frame would create another child.
        spawner.onUpdate = nullptr;
        root->CreateChild("New").AddComponent<Recorder>(log, "new");
        later.SetActive(true);
    };
    RunFrames(1);
    // Both objects wake inside the running update, but neither starts or updates in this frame,
    // even though they now stand after the spawner.
    EXPECT_EQ(Take(), (Log_ {"spawner.Update", "new.Awake", "new.OnEnable", "later.Awake", "later.OnEnable"}));
    RunFrames(1);
    // The starts follow the order in which the objects woke, and they all come before the
    // spawner's update.
    EXPECT_EQ(Take(), (Log_ {"new.Start", "later.Start", "spawner.Update", "new.Update", "later.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsObjectActive)
{
    Load();
    auto& r = root->AddComponent<Recorder>(log, "r");
    RunFrames(1);
    Take();
    r.SetEnabled(false);
    RunFrames(2);
    // Two frames ran and left nothing but the disabling. When it is enabled again below, there is
    // no second Start either.
    EXPECT_EQ(Take(), (Log_ {"r.OnDisable"}));
    EXPECT_TRUE(root->ActiveInHierarchy());
    r.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Take(), (Log_ {"r.OnEnable", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame)
{
    Load();
    SceneObject& victim = root->CreateChild("Victim");
    auto& v = victim.AddComponent<Recorder>(log, "v");
    victim.CreateChild("Inner").AddComponent<Recorder>(log, "inner");
    // The killer sits on the root but is added last. The log below shows it updating last too, so
    // updates follow the order of adding, not the depth in the tree.
    auto& killer = root->AddComponent<Recorder>(log, "killer");
    RunFrames(1);
    Take();
    // Handles watch the objects without keeping them alive: they turn empty once the objects are
    // destroyed, where plain pointers would dangle.
    Handle<SceneObject> handle(victim);
    Handle<Recorder> component(v);
    killer.onUpdate = [&] {
        killer.onUpdate = nullptr;
        SceneObject::Destroy(&victim);
        EXPECT_TRUE(handle); // still there until the frame ends
    };
    RunFrames(1);
    // The whole subtree is disabled before the first OnDestroy, so no component is destroyed while
    // another in the subtree is still enabled.
    EXPECT_EQ(Take(), (Log_ {"v.Update", "inner.Update", "killer.Update", "v.OnDisable", "inner.OnDisable", "v.OnDestroy", "inner.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(root->FindChild("Victim"), nullptr);
    RunFrames(1);
    EXPECT_EQ(Take(), (Log_ {"killer.Update"}));
}

TEST_F(LifecycleTest, ThrowingCallbackEndsOnlyThatCallbackAndIsLoggedWithItsContext)
{
    Load();
    auto& bad = root->AddComponent<Recorder>(log, "bad");
    root->AddComponent<Recorder>(log, "good");
    // Recorder logs its line before it calls onUpdate, so "bad.Update" appears although the
    // callback throws. It appears in both frames, since an exception does not disable the
    // component.
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    Take();
    ScopedLogCapture capture;
    RunFrames(2);
    EXPECT_EQ(Take(), (Log_ {"bad.Start", "good.Start", "bad.Update", "good.Update", "bad.Update", "good.Update"}));
    EXPECT_TRUE(capture.Contains("Recorder on \"Root\": exception in Update: boom")) << capture.Text();
}

TEST_F(LifecycleTest, ComponentsAreFoundByTypeAlsoOnInactiveObjects)
{
    Load();
    SceneObject& panel = root->CreateChild("Panel");
    SceneObject& row = panel.CreateChild("Row");
    auto& text = row.CreateChild("Text").AddComponent<Recorder>(log, "t");
    panel.SetActive(false);
    // A search by path pays no heed to the active state, while the component search below leaves
    // inactive objects out unless it is told to include them.
    EXPECT_EQ(root->Find("Panel/Row/Text"), &text.Owner());
    EXPECT_EQ(panel.Child(0), &row);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(IncludeInactive::Yes), &text);
    EXPECT_EQ(Engine().Scenes().ActiveScene()->FindComponent<Recorder>(), &text);
    // The search towards the parents begins at the object itself, so it finds the component on its
    // own owner.
    EXPECT_EQ(text.Owner().GetComponentInParent<Recorder>(), &text);
}

TEST_F(LifecycleTest, InstantiateCopiesTheSubtreeAndRemapsReferencesIntoIt)
{
    struct Pointer : Cloneable<Pointer> {
        Handle<SceneObject> target;
        // Runs on the copy and swaps a target inside the copied subtree for its counterpart.
        // Without it the copy's handle would go on pointing at the template's label.
        void RemapReferences(const CloneMap& map) override { target = map.Remap(target); }
    };
    Load();
    SceneObject& templ = root->CreateChild("RowTemplate");
    templ.SetActive(false);
    SceneObject& label = templ.CreateChild("Label");
    templ.AddComponent<Pointer>().target = &label;
    templ.AddComponent<Recorder>(log, "row");
    // A position other than the default, so that the check on the copy shows the value was really
    // carried over.
    label.Rect().SetAnchoredPosition({3, 4});

    SceneObject& content = root->CreateChild("Content");
    SceneObject& copy = SceneObject::Instantiate(templ, &content);
    EXPECT_TRUE(Take().empty()); // the copy is inactive like its template
    copy.SetActive(true);
    EXPECT_EQ(Take(), (Log_ {"row.Awake", "row.OnEnable"}));
    EXPECT_EQ(copy.Name(), "RowTemplate");
    EXPECT_EQ(copy.Parent(), &content);
    ASSERT_NE(copy.FindChild("Label"), nullptr);
    EXPECT_EQ(copy.GetComponent<Pointer>()->target.Get(), copy.FindChild("Label"));
    EXPECT_EQ(copy.FindChild("Label")->Rect().AnchoredPosition(), (Vec2 {3, 4}));
    // Remapping must change the copy alone; the template still points at its own label.
    EXPECT_EQ(templ.GetComponent<Pointer>()->target.Get(), &label);
}

TEST_F(LifecycleTest, ApplicationFocusReachesEnabledComponents)
{
    Load();
    root->AddComponent<Recorder>(log, "r");
    Take();
    Engine().SetApplicationFocus(false);
    Engine().SetApplicationFocus(true);
    EXPECT_EQ(Take(), (Log_ {"r.Blur", "r.Focus"}));
}

TEST_F(LifecycleTest, SetParentMovesTheObjectAndFollowsTheNewParentsActiveState)
{
    Load();
    SceneObject& hidden = root->CreateChild("Hidden");
    hidden.SetActive(false);
    SceneObject& item = root->CreateChild("Item");
    item.AddComponent<Recorder>(log, "item");
    Take();
    item.SetParent(&hidden);
    // The item was never deactivated itself. It is disabled at once because its new parent is
    // inactive, and no frame is needed for that.
    EXPECT_EQ(Take(), (Log_ {"item.OnDisable"}));
    EXPECT_FALSE(item.ActiveInHierarchy());
    EXPECT_EQ(item.Path(), "Root/Hidden/Item");
    ScopedLogCapture capture;
    // hidden is the item's parent by now, so this move would close a loop in the tree. The engine
    // logs it.
    hidden.SetParent(&item);
    EXPECT_TRUE(capture.Contains("own descendant"));
}

// Rows destroyed together leave the others in order, with indices that match,
// also for objects moved and added after them; a destroyed row's OnDestroy
// sees the rows destroyed before it gone.
TEST_F(LifecycleTest, DestroyingManySiblingsKeepsTheRestInOrder)
{
    Load();
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(&root->CreateChild("Row" + std::to_string(i)));
    std::vector<std::size_t> seen;
    for (int i : {1, 2, 5, 7}) {
        // Notes how many children the root has at the moment this row is destroyed. seen is held
        // by reference and outlives the frame in which that happens.
        rows[static_cast<std::size_t>(i)]->AddComponent<Recorder>(log, "r").onDestroy = [&] { seen.push_back(root->ChildCount()); };
        SceneObject::Destroy(rows[static_cast<std::size_t>(i)]);
    }
    RunFrames(1);
    // Nothing is removed until the frame ends. Then each row still counts itself: the first sees
    // all 8, and each one after it sees one fewer, down to 5.
    EXPECT_EQ(seen, (std::vector<std::size_t> {8, 7, 6, 5}));
    // Lists the children in order and checks on the way that each one's stored index equals its
    // position.
    auto names = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            out.push_back(root->Child(i)->Name());
            EXPECT_EQ(root->Child(i)->SiblingIndex(), static_cast<int>(i));
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string> {"Row0", "Row3", "Row4", "Row6"}));
    // Gives Row6, Row0, Row3, Row4. Row8 then joins at the end, and Row0 leaves to become a child
    // of Row3. Only rows 0, 3, 4 and 6 may be used here, since the other pointers belong to
    // destroyed objects.
    rows[6]->SetSiblingIndex(0);
    root->CreateChild("Row8");
    rows[0]->SetParent(rows[3]);
    EXPECT_EQ(names(), (std::vector<std::string> {"Row6", "Row3", "Row4", "Row8"}));
    // Row0 is the only child of Row3, so its index counts from 0 again under the new parent.
    EXPECT_EQ(rows[0]->SiblingIndex(), 0);
}

} // namespace
