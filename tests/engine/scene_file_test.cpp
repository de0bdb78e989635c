/*
 * Tests how scene and catalogue JSON becomes live objects, and how bad content is refused. A test
 * writes files into the fixture's content folder, loads them and then inspects the tree, the Probe
 * components and the events bound in the JSON. Invoking an event or clicking a button runs Probe
 * operations, which append to g_log and g_objects, so the lists show who was called, in what order
 * and with which argument. Kinds have to be registered before anything loads, which SetUp sees to.
 * The last test exercises the registry alone, without an engine.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "platform/engine/scene_file.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

enum class Mood { Calm, Happy };

// What bound operations received, in call order.
std::vector<std::string> g_log;
// Raw pointers taken for comparing identity; two objects of the same name would look alike in
// g_log. An entry can be null.
std::vector<Object*> g_objects;

// Covers many field types and forms of argument in one component. The operations log the name of
// the object they ran on, so a call that reached the wrong component shows.
class Probe : public Behaviour<Probe> {
 public:
  int count = 0;
  float ratio = 0;
  bool flag = false;
  std::string text;
  Vec3 where;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> list;
  ObjectRef target;
  // The JSON names an object here; the reference goes to the Probe on it, and loading fails when
  // there is none.
  Ref<Probe> peer;
  PictureRef picture;
  MaterialRef material;
  Event onPoke;

  void Poke() { g_log.push_back(object().name() + ".Poke"); }
  // Handles null, which arrives when the object bound as argument has been removed since.
  void TakeObject(Object* o) {
    g_objects.push_back(o);
    g_log.push_back(object().name() + ".TakeObject " + (o ? o->name() : "null"));
  }
  void TakeNumber(int n) { g_log.push_back(object().name() + ".TakeNumber " + std::to_string(n)); }
  void TakeText(std::string t) { g_log.push_back(object().name() + ".TakeText " + t); }
  void TakeProbe(Probe* p) {
    g_log.push_back(object().name() + ".TakeProbe " + (p ? p->object().name() : "null"));
  }
  void TakeTwo(std::string a, float b) {
    // The float is cut to a whole number so that 2 logs as "2" and not as "2.000000".
    g_log.push_back(object().name() + ".TakeTwo " + a + " " + std::to_string(static_cast<int>(b)));
  }
};

// The registry outlives a test, so the kinds are described once per process; a repeat would
// replace each description whole.
void RegisterKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUiComponents();
  Registry& r = Registry::Get();
  r.Enum<Mood>({{"Calm", Mood::Calm}, {"Happy", Mood::Happy}});
  r.Kind<Probe>("Probe")
      .Field("count", &Probe::count)
      .Field("ratio", &Probe::ratio)
      .Field("flag", &Probe::flag)
      .Field("text", &Probe::text)
      .Field("where", &Probe::where)
      .Field("tint", &Probe::tint)
      .Field("mood", &Probe::mood)
      .Field("list", &Probe::list)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("picture", &Probe::picture)
      .Field("material", &Probe::material)
      .Field("onPoke", &Probe::onPoke)
      .Op("Poke", &Probe::Poke)
      .Op("TakeObject", &Probe::TakeObject)
      .Op("TakeNumber", &Probe::TakeNumber)
      .Op("TakeText", &Probe::TakeText)
      .Op("TakeProbe", &Probe::TakeProbe)
      .Op("TakeTwo", &Probe::TakeTwo);
}

class SceneFileTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterKinds();
    g_log.clear();
    g_objects.clear();
    // The picture that valid scenes name. Its content is just text, as these tests compare paths
    // and not pixels.
    WriteContent("art/btn.png", "png");
  }
};

// ---- errors -----------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  const char* badFile;   ///< content-relative path of the file the message must name
  const char* jsonPath;  ///< the JSON path (or position) the message must name
  std::string scene;     ///< scenes/s.json
  // File name and text pairs, written before the load; empty when the scene alone is at fault.
  std::vector<std::pair<std::string, std::string>> catalogue;  ///< resources/<file>
};

// Wraps one component in an object A, which puts it at /objects/0/components/0. The child Kid has
// no components, so ./Kid is a target that exists but lacks the kind asked for.
std::string OneObject(const std::string& component) {
  return R"({"objects": [{"name": "A", "components": [)" + component +
         R"(], "children": [{"name": "Kid"}]}]})";
}

// Valid by itself, so that in the catalogue cases the failure can come from the catalogue alone.
const std::string kEmptyScene = R"({"objects": []})";

// Each case breaks one thing and gives the path the message must carry. List positions count from
// 0: in [1, 2, "x"] the bad element is list/2, and C, the second child, is children/1. The path
// goes as deep as there is something to point at: a wrong argument ends in arg or args/1, a
// missing one ends at the binding itself, onPoke/0. For a duplicate, the blame falls on the later
// entry, so with Hat in both files it is the second template of b.json, templates/1/name.
std::vector<ErrorCase> ErrorCases() {
  return {
      {"unknown component kind",
       "scenes/s.json",
       "/objects/0/components/0/kind",
       OneObject(R"({"kind": "Nope"})"),
       {}},
      {"unknown field",
       "scenes/s.json",
       "/objects/0/components/0/cuont",
       OneObject(R"({"kind": "Probe", "cuont": 1})"),
       {}},
      {"unknown object field",
       "scenes/s.json",
       "/objects/0/colour",
       R"({"objects": [{"name": "A", "colour": "#ffffff"}]})",
       {}},
      {"unknown top-level field", "scenes/s.json", "/object", R"({"object": []})", {}},
      {"unknown operation",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0/op",
       OneObject(
           R"({"kind": "Probe", "onPoke": [{"target": ".", "kind": "Probe", "op": "Nope"}]})"),
       {}},
      {"operation of an unknown kind",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0/kind",
       OneObject(R"({"kind": "Probe", "onPoke": [{"target": ".", "kind": "Nope", "op": "Poke"}]})"),
       {}},
      {"binding target without that kind",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0/target",
       OneObject(
           R"({"kind": "Probe", "onPoke": [{"target": "./Kid", "kind": "Probe", "op": "Poke"}]})"),
       {}},
      {"argument of the wrong type",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0/arg",
       OneObject(
           R"({"kind": "Probe", "onPoke": [{"target": ".", "kind": "Probe", "op": "TakeNumber", "arg": "seven"}]})"),
       {}},
      {"second argument of the wrong type",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0/args/1",
       OneObject(
           R"({"kind": "Probe", "onPoke": [{"target": ".", "kind": "Probe", "op": "TakeTwo", "args": ["a", "b"]}]})"),
       {}},
      {"missing argument",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0",
       OneObject(
           R"({"kind": "Probe", "onPoke": [{"target": ".", "kind": "Probe", "op": "TakeNumber"}]})"),
       {}},
      {"text for a number",
       "scenes/s.json",
       "/objects/0/components/0/count",
       OneObject(R"({"kind": "Probe", "count": "three"})"),
       {}},
      {"fraction for a whole number",
       "scenes/s.json",
       "/objects/0/components/0/count",
       OneObject(R"({"kind": "Probe", "count": 1.5})"),
       {}},
      {"number for a flag",
       "scenes/s.json",
       "/objects/0/components/0/flag",
       OneObject(R"({"kind": "Probe", "flag": 1})"),
       {}},
      {"short vector",
       "scenes/s.json",
       "/objects/0/components/0/where",
       OneObject(R"({"kind": "Probe", "where": [1]})"),
       {}},
      {"bad colour",
       "scenes/s.json",
       "/objects/0/components/0/tint",
       OneObject(R"({"kind": "Probe", "tint": "#12345"})"),
       {}},
      {"unknown enum value",
       "scenes/s.json",
       "/objects/0/components/0/mood",
       OneObject(R"({"kind": "Probe", "mood": "Sad"})"),
       {}},
      {"wrong list element",
       "scenes/s.json",
       "/objects/0/components/0/list/2",
       OneObject(R"({"kind": "Probe", "list": [1, 2, "x"]})"),
       {}},
      {"wrong type of enabled",
       "scenes/s.json",
       "/objects/0/components/0/enabled",
       OneObject(R"({"kind": "Probe", "enabled": "yes"})"),
       {}},
      {"dangling path reference",
       "scenes/s.json",
       "/objects/0/components/0/target",
       OneObject(R"({"kind": "Probe", "target": "/A/Missing"})"),
       {}},
      {"dangling relative reference",
       "scenes/s.json",
       "/objects/0/components/0/target",
       OneObject(R"({"kind": "Probe", "target": "./Nobody"})"),
       {}},
      {"dangling template reference",
       "scenes/s.json",
       "/objects/0/components/0/target",
       OneObject(R"({"kind": "Probe", "target": "NoSuchTemplate"})"),
       {}},
      {"component reference to an object without it",
       "scenes/s.json",
       "/objects/0/components/0/peer",
       OneObject(R"({"kind": "Probe", "peer": "./Kid"})"),
       {}},
      {"dangling binding target",
       "scenes/s.json",
       "/objects/0/components/0/onPoke/0/target",
       OneObject(
           R"({"kind": "Probe", "onPoke": [{"target": "/Gone", "kind": "Probe", "op": "Poke"}]})"),
       {}},
      {"unknown material",
       "scenes/s.json",
       "/objects/0/components/0/material",
       OneObject(R"({"kind": "Probe", "material": "_Nope"})"),
       {}},
      {"unknown template to start from",
       "scenes/s.json",
       "/objects/0/template",
       R"({"objects": [{"name": "A", "template": "Ghost"}]})",
       {}},
      {"error deep in the tree",
       "scenes/s.json",
       "/objects/0/children/1/components/0/count",
       R"({"objects": [{"name": "A", "children": [{"name": "B"},
           {"name": "C", "components": [{"kind": "Probe", "count": false}]}]}]})",
       {}},
      {"picture path escaping the content folder",
       "scenes/s.json",
       "/objects/0/components/0/picture",
       OneObject(R"({"kind": "Probe", "picture": "../../../etc/passwd"})"),
       {}},
      {"picture path escaping midway",
       "scenes/s.json",
       "/objects/0/components/0/picture",
       OneObject(R"({"kind": "Probe", "picture": "art/../../outside.png"})"),
       {}},
      {"absolute picture path",
       "scenes/s.json",
       "/objects/0/components/0/picture",
       OneObject(R"({"kind": "Probe", "picture": "/etc/passwd"})"),
       {}},
      {"missing picture file",
       "scenes/s.json",
       "/objects/0/components/0/picture",
       OneObject(R"({"kind": "Probe", "picture": "art/missing.png"})"),
       {}},
      {"bad JSON in a scene", "scenes/s.json", "line 2", "{\"objects\": [\n  {\"name\": }]}", {}},
      {"bad JSON in a catalogue file",
       "resources/a.json",
       "line 1",
       kEmptyScene,
       {{"a.json", R"({"templates": [)"}}},
      {"duplicate template name across files",
       "resources/b.json",
       "/templates/1/name",
       kEmptyScene,
       {{"a.json", R"({"templates": [{"name": "Hat"}]})"},
        {"b.json", R"({"templates": [{"name": "Scarf"}, {"name": "Hat"}]})"}}},
      {"duplicate material",
       "resources/b.json",
       "/materials/0/name",
       kEmptyScene,
       {{"a.json", R"({"materials": [{"name": "_Matcolor"}]})"},
        {"b.json", R"({"materials": [{"name": "_Matcolor"}]})"}}},
      {"bad field in a template",
       "resources/a.json",
       "/templates/0/components/0/count",
       kEmptyScene,
       {{"a.json",
         R"({"templates": [{"name": "Hat", "components": [{"kind": "Probe", "count": "x"}]}]})"}}},
      {"template starting from a template",
       "resources/a.json",
       "/templates/1/template",
       kEmptyScene,
       {{"a.json", R"({"templates": [{"name": "Hat"}, {"name": "Cap", "template": "Hat"}]})"}}},
  };
}

TEST_F(SceneFileTest, EveryContentErrorNamesTheFileAndTheJsonPath) {
  int n = 0;
  for (const ErrorCase& c : ErrorCases()) {
    SCOPED_TRACE(c.name);
    // Each case gets a content folder of its own.
    std::string dir = "case" + std::to_string(n++);
    WriteContent(dir + "/scenes/s.json", c.scene);
    for (auto& [file, text] : c.catalogue) WriteContent(dir + "/resources/" + file, text);
    std::filesystem::create_directories(contentDir / dir / "art");
    // Gives the folder a valid picture. copy_file does not make missing folders, hence the call
    // before it.
    std::filesystem::copy_file(contentDir / "art/btn.png", contentDir / dir / "art/btn.png");

    // Forgets what the previous case loaded, so that the catalogue is read afresh from the new
    // folder.
    engine->resources().Clear();
    engine->resources().SetContentDir((contentDir / dir).string());
    std::string before = engine->scene().name();
    try {
      engine->LoadSceneNow("s");
      // Not FAIL, which would return from the test and skip the remaining cases.
      ADD_FAILURE() << "loaded without an error";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      // The full path is expected, not just the file name, so the message leads to the right
      // folder.
      std::string file = (contentDir / dir / c.badFile).string();
      EXPECT_NE(msg.find(file), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.jsonPath), std::string::npos) << msg;
    }
    // Nothing half-configured: the old scene stays and no template of a bad catalogue is
    // left behind.
    EXPECT_EQ(engine->scene().name(), before);
    // Some cases define a valid Hat before the error, for instance in a.json while b.json fails;
    // it has to go too.
    EXPECT_EQ(engine->resources().FindTemplate("Hat"), nullptr);
  }
}

TEST_F(SceneFileTest, DuplicateTemplateMessageNamesBothFiles) {
  WriteContent("resources/a.json", R"({"templates": [{"name": "Hat"}]})");
  WriteContent("resources/b.json", R"({"templates": [{"name": "Hat"}]})");
  try {
    engine->resources().LoadCatalogue();
    FAIL() << "duplicate accepted";
  } catch (const ContentError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("b.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find("a.json"), std::string::npos) << msg;
    // The quotes belong to the message, so a stray Hat elsewhere in it does not count.
    EXPECT_NE(msg.find("'Hat'"), std::string::npos) << msg;
  }
}

TEST_F(SceneFileTest, AsynchronousLoadOfABadSceneReportsAndKeepsTheOldScene) {
  WriteContent("scenes/Bad.json", OneObject(R"({"kind": "Probe", "count": "x"})"));
  engine->scene().CreateObject("Keep");
  // An error in an asynchronous load comes back in the handle and is not thrown at the caller.
  auto load = engine->LoadSceneAsync("Bad");
  engine->Frames(4);
  // done is set for a failed load as well, so it does not mean success by itself.
  EXPECT_TRUE(load->done);
  EXPECT_NE(load->error.find("/objects/0/components/0/count"), std::string::npos) << load->error;
  // Keep was made in the old scene and is still found, so the scene was not swapped.
  EXPECT_NE(engine->scene().Find("/Keep"), nullptr);
}

// ---- a valid scene ------------------------------------------------------------------

const char* kCatalogue = R"({
  "materials": [{"name": "_Matcolor", "floats": {"_HueShift": 0, "_Saturation": 0.5}}],
  "templates": [
    {"name": "ItemButton", "tag": "button", "components": [
      {"kind": "Sprite", "picture": "art/btn.png", "size": [80, 80]},
      {"kind": "Button", "size": [80, 80],
       "onClick": [{"target": ".", "kind": "Probe", "op": "TakeObject", "arg": "."}]},
      {"kind": "Probe", "text": "from template", "target": "./Icon"}],
     "children": [{"name": "Icon"}]},
    {"name": "Hat", "components": [{"kind": "Probe", "count": 3, "target": "Scarf"}]}
  ]})";

// Stands in a second file so that Hat's reference to Scarf has to cross catalogue files.
const char* kOtherCatalogue = R"({"templates": [{"name": "Scarf", "active": false}]})";

// Shows the forms of reference: /Other is a path from the scene's roots, . is the object that
// holds the component, ./Panel/Deep goes down from it, and a bare name such as Hat means a
// template. Root refers to Other, which comes later in the list, so that reference cannot be
// resolved while Root is being read. The entry with template Hat and no name relies on the
// template's name, and its Probe entry changes count from 3 to 9.
const char* kValidScene = R"({
  "scene": "Valid",
  "objects": [
    {"name": "Root", "tag": "main", "position": [10, 20], "scale": 2, "components": [
      {"kind": "Probe", "count": 5, "ratio": 0.25, "flag": true, "text": "héllo 🌸",
       "where": [1, 2, 3], "tint": "#ff000080", "mood": "Happy", "list": [1, 2, 3],
       "target": "./Panel/Deep", "peer": "/Other", "picture": "art/btn.png",
       "material": "_Matcolor",
       "onPoke": [
         {"target": "/Other", "kind": "Probe", "op": "TakeNumber", "arg": 7},
         {"target": ".", "kind": "Probe", "op": "TakeText", "arg": "hi"},
         {"target": "/Other", "kind": "Probe", "op": "TakeObject", "arg": "./Panel"},
         {"target": "/Other", "kind": "Probe", "op": "TakeProbe", "arg": "."},
         {"target": "/Other", "kind": "Probe", "op": "TakeTwo", "args": ["two", 2]},
         {"target": "/Root/Panel/Deep", "kind": "Probe", "op": "Poke"}
       ]}],
     "children": [{"name": "Panel", "active": false, "children": [
       {"name": "Deep", "components": [{"kind": "Probe", "enabled": false}]}]}]},
    {"name": "Other", "components": [{"kind": "Probe", "target": ".", "peer": "/Root"}]},
    {"name": "Button1", "template": "ItemButton", "position": [100, 0]},
    {"template": "Hat", "components": [{"kind": "Probe", "count": 9}]},
    {"name": "Pointer", "components": [{"kind": "Probe", "target": "Hat"}]}
  ]})";

TEST_F(SceneFileTest, ValidSceneBuildsTreeFieldsReferencesAndBindings) {
  WriteContent("resources/items.json", kCatalogue);
  WriteContent("resources/more.json", kOtherCatalogue);
  WriteContent("scenes/Valid.json", kValidScene);
  engine->LoadSceneNow("Valid");
  Scene& s = engine->scene();
  EXPECT_EQ(s.name(), "Valid");
  // Root, Other, Button1, Hat and Pointer; the templates themselves do not count.
  ASSERT_EQ(s.rootCount(), 5u);

  Object* root = s.Find("/Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "main");
  EXPECT_EQ(root->localPosition(), (Vec3{10, 20, 0}));
  // A single number scales x and y and leaves z at 1.
  EXPECT_EQ(root->localScale(), (Vec3{2, 2, 1}));
  Object* panel = s.Find("/Root/Panel");
  // The leading slash may be left out, and the search goes through Panel although it is switched
  // off.
  Object* deep = s.Find("Root/Panel/Deep");
  ASSERT_TRUE(panel && deep);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(deep->Get<Probe>()->enabled());

  Probe& p = *root->Get<Probe>();
  EXPECT_EQ(p.count, 5);
  EXPECT_FLOAT_EQ(p.ratio, 0.25f);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.text, "héllo 🌸");
  EXPECT_EQ(p.where, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(p.tint.r, 1.f);
  EXPECT_FLOAT_EQ(p.tint.g, 0.f);
  // The last two digits of #ff000080 are alpha: hexadecimal 80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(p.tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(p.mood, Mood::Happy);
  EXPECT_EQ(p.list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.target.get(), deep);
  EXPECT_EQ(p.peer.get(), s.Find("/Other")->Get<Probe>());
  ASSERT_TRUE(p.picture);
  EXPECT_EQ(p.picture->path(), "art/btn.png");
  ASSERT_TRUE(p.material);
  // The same material object as in the catalogue, so it is shared and not copied.
  EXPECT_EQ(p.material, engine->resources().FindMaterial("_Matcolor"));
  EXPECT_FLOAT_EQ(p.material->GetFloat("_Saturation"), 0.5f);
  EXPECT_EQ(s.Find("/Other")->Get<Probe>()->target.get(), s.Find("/Other"));

  // Handlers run in order, each with its argument.
  p.onPoke.Invoke();
  // The argument ./Panel is looked up from Root, which holds the event, and not from the target
  // Other; likewise . gives Root's Probe. Deep still gets its Poke although its component is
  // disabled and its parent inactive.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Other.TakeNumber 7", "Root.TakeText hi",
                                             "Other.TakeObject Panel", "Other.TakeProbe Root",
                                             "Other.TakeTwo two 2", "Deep.Poke"}));
  EXPECT_TRUE(p.onPoke.Calls("Probe", "TakeText"));
  EXPECT_FALSE(p.onPoke.Calls("Probe", "TakeNope"));

  // A template instance keeps the template's name unless it is given one, and a
  // component entry of a kind it already has configures that component.
  Object* hat = s.Find("/Hat");
  ASSERT_NE(hat, nullptr);
  // The Probe entry in the scene was merged into the Probe from the template instead of adding a
  // second one.
  ASSERT_EQ(hat->components().size(), 1u);
  EXPECT_EQ(hat->Get<Probe>()->count, 9);
  Object* hatTpl = engine->resources().FindTemplate("Hat");
  ASSERT_NE(hatTpl, nullptr);
  EXPECT_EQ(hatTpl->Get<Probe>()->count, 3);  // the template itself is untouched
  // References to templates, also across catalogue files.
  EXPECT_EQ(hatTpl->Get<Probe>()->target.get(), engine->resources().FindTemplate("Scarf"));
  // The bare name gives the template even though the scene has an object Hat of its own.
  EXPECT_EQ(s.Find("/Pointer")->Get<Probe>()->target.get(), hatTpl);

  // The instanced button refers to its own copy, not to the template.
  Object* b1 = s.Find("/Button1");
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->tag(), "button");
  EXPECT_EQ(b1->localPosition(), (Vec3{100, 0, 0}));
  // The template's ./Icon was redirected to the Icon of this instance.
  EXPECT_EQ(b1->Get<Probe>()->target.get(), b1->Find("Icon"));
  EXPECT_EQ(b1->Get<Probe>()->text, "from template");
}

TEST_F(SceneFileTest, ClonesOfABoundButtonTemplatePassThemselves) {
  WriteContent("resources/items.json", kCatalogue);
  WriteContent("resources/more.json", kOtherCatalogue);
  WriteContent("scenes/Valid.json", kValidScene);
  engine->LoadSceneNow("Valid");
  engine->Frame();
  Object* tpl = engine->resources().FindTemplate("ItemButton");
  ASSERT_NE(tpl, nullptr);
  Object& grid = engine->scene().CreateObject("Grid");
  Object& first = engine->Instantiate(*tpl, &grid);
  Object& second = engine->Instantiate(*tpl, &grid);
  ASSERT_EQ(grid.childCount(), 2u);
  EXPECT_EQ(grid.child(1), &second);  // appended after the existing children
  engine->Frame();
  // Clicked in another order than they were made, so the result shows that the argument follows
  // the button clicked.
  second.Get<Button>()->Click();
  first.Get<Button>()->Click();
  engine->scene().Find("/Button1")->Get<Button>()->Click();
  // The template binds . as the argument, and each copy passes itself, also the one that the scene
  // file made.
  EXPECT_EQ(g_objects, (std::vector<Object*>{&second, &first, engine->scene().Find("/Button1")}));
  // The template never runs and its own binding still points at itself.
  EXPECT_FALSE(tpl->Get<Button>()->isActiveAndEnabled());
  ASSERT_EQ(tpl->Get<Button>()->onClick.handlers().size(), 1u);
  EXPECT_EQ(tpl->Get<Button>()->onClick.handlers()[0].target.get(), tpl->Get<Probe>());
}

TEST_F(SceneFileTest, HandlersOfARemovedTargetDoNothing) {
  WriteContent("scenes/S.json", R"({"objects": [
    {"name": "A", "components": [{"kind": "Probe",
      "onPoke": [{"target": "/B", "kind": "Probe", "op": "Poke"},
                 {"target": "/B", "kind": "Probe", "op": "TakeObject", "arg": "/C"},
                 {"target": ".", "kind": "Probe", "op": "TakeObject", "arg": "/C"}]}]},
    {"name": "B", "components": [{"kind": "Probe"}]},
    {"name": "C"}]})");
  engine->LoadSceneNow("S");
  // B is the target of two handlers and C the argument of two, which leaves one handler with a
  // live target and a dead argument.
  engine->DestroyNow(engine->scene().Find("/B"));
  engine->DestroyNow(engine->scene().Find("/C"));
  engine->scene().Find("/A")->Get<Probe>()->onPoke.Invoke();
  // The handlers aimed at B are skipped in silence; the one on A runs and gets null for the
  // removed C.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.TakeObject null"}));
}

// A kind is described in one place: a second registration replaces the first whole, and a
// name stands for one C++ type.
struct RegisteredTwice : Behaviour<RegisteredTwice> {
  // a is bound just in the first registration and b just in the second, so finding one or the
  // other tells which description is in force.
  int a = 0, b = 0;
  void Go() {}
};
// Needed as a second C++ type to claim a name already taken.
struct SameNameOtherType : Behaviour<SameNameOtherType> {};

TEST(Registry, ARepeatedRegistrationDescribesTheKindAfresh) {
  Registry& r = Registry::Get();
  r.Kind<RegisteredTwice>("RegisteredTwice")
      .Field("a", &RegisteredTwice::a)
      .Op("Go", &RegisteredTwice::Go);
  r.Kind<RegisteredTwice>("RegisteredTwice").Field("b", &RegisteredTwice::b);
  const ComponentInfo* info = r.Find("RegisteredTwice");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FindField("a"), nullptr);
  EXPECT_NE(info->FindField("b"), nullptr);
  EXPECT_EQ(info->FindOp("Go"), nullptr);
  // Lookup by C++ type and by name must lead to the same description.
  EXPECT_EQ(r.Find(typeid(RegisteredTwice)), info);
  // The name belongs to another type, so this is refused, while the repeat for the same type above
  // is accepted.
  EXPECT_THROW(r.Kind<SameNameOtherType>("RegisteredTwice"), std::logic_error);
}

}  // namespace
}  // namespace pw
