// The SDL backend on the offscreen video driver: what it draws into the canvas, that
// partial redraws give the same pixels as whole ones, input translation, and image files.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <tuple>

#include "platform/engine/engine.hpp"
#include "platform/engine/kernel/colour_kernel.hpp"
#include "platform/engine/log.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/picture_source.hpp"
#include "platform/sdl/picture_store.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/support/env.hpp"

namespace pw::sdl {
namespace {

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  // R, G, B, A in memory order.
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}
struct Px {
  int r, g, b, a;
};
Px At(const Image& img, int x, int y) {
  uint32_t p =
      img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
  return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
          static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 24)};
}

class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    log::SetEcho(false);
    // A picture whose left half is red and right half blue, with a transparent border
    // of 10 pixels at the top and left.
    e2e::Spit(
        dir / "art/halves.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">
<rect x="10" y="10" width="45" height="40" fill="#ff0000"/>
<rect x="55" y="10" width="45" height="40" fill="#0000ff"/></svg>)");
    Image png;
    png.width = 4;
    png.height = 2;
    png.pixels = {Rgba(255, 0, 0),  Rgba(0, 255, 0),       Rgba(0, 0, 255),  Rgba(255, 255, 255, 0),
                  Rgba(10, 20, 30), Rgba(40, 50, 60, 128), Rgba(70, 80, 90), Rgba(0, 0, 0)};
    std::string err;
    ASSERT_TRUE(WritePng(png, (dir / "art/tiny.png").string(), &err)) << err;
  }

  std::unique_ptr<SdlBackend> Make(int w = kMinWindowWidth, int h = kMinWindowHeight) {
    SdlOptions o;
    o.width = w;
    o.height = h;
    o.contentDir = dir.path().string();
    o.scripted = false;
    return std::make_unique<SdlBackend>(o);
  }

  static DrawCmd Fill(Rect r, Color c, float depth = 0) {
    DrawCmd d;
    d.kind = DrawCmd::Kind::Fill;
    d.rect = r;
    d.color = c;
    d.depth = depth;
    return d;
  }
  DrawCmd Pic(const std::string& path, Rect r) {
    DrawCmd d;
    d.kind = DrawCmd::Kind::Picture;
    d.rect = r;
    d.picture = std::make_shared<Picture>(path);
    return d;
  }

  // On black, the red and blue halves in a row at canvas y 100: as they are (from x 100),
  // mirrored (300), their hue turned by a third so that red becomes green (500), and
  // trimmed to their visible part in `trimmedBox` (from x 700).
  DrawList HalvesFourWays(Rect trimmedBox) {
    DrawList list;
    list.cmds.push_back(Fill({-960, -540, 1920, 1080}, {0, 0, 0, 1}));
    list.cmds.push_back(Pic("art/halves.svg", {-860, 390, 100, 50}));
    DrawCmd flipped = Pic("art/halves.svg", {-660, 390, 100, 50});
    flipped.flipX = true;
    list.cmds.push_back(flipped);
    DrawCmd tinted = Pic("art/halves.svg", {-460, 390, 100, 50});
    auto mat = std::make_shared<Material>("_Matcolor");
    mat->SetFloat("_HueShift", 1.f / 3.f);
    tinted.material = mat;
    tinted.materialRevision = mat->revision();
    list.cmds.push_back(tinted);
    DrawCmd trimmed = Pic("art/halves.svg", trimmedBox);
    trimmed.trim = true;
    list.cmds.push_back(trimmed);
    return list;
  }

  void PartialRedrawsMatch(int width, int height);

  e2e::TempDir dir;
};

TEST_F(BackendTest, DrawsFillsPicturesMirroredRecolouredClippedAndTrimmed) {
  auto b = Make();
  // The trimmed one's box is 90 wide: the visible 90x40 part fills its width.
  DrawList list = HalvesFourWays({-260, 390, 90, 50});
  // A white fill clipped to canvas (100..110, 300..310).
  DrawCmd clipped = Fill({-960, 0, 1920, 540}, {1, 1, 1, 1});
  clipped.clipped = true;
  clipped.clip = {-860, 230, 10, 10};
  list.cmds.push_back(clipped);
  // Half-transparent tint over black: a grey pixel.
  DrawCmd tint = Pic("art/tiny.png", {-45, 18, 4, 2});
  tint.color = {1, 1, 1, 0.5f};
  list.cmds.push_back(tint);
  b->Present(list);
  auto img = b->CaptureCanvas();
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 1920);
  ASSERT_EQ(img->height, 1080);

  auto near = [](Px p, int r, int g, int bl) {
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - bl) <= 8;
  };
  EXPECT_TRUE(near(At(*img, 105, 105), 0, 0, 0));    // the transparent border
  EXPECT_TRUE(near(At(*img, 130, 130), 255, 0, 0));  // left half red
  EXPECT_TRUE(near(At(*img, 180, 130), 0, 0, 255));  // right half blue
  EXPECT_TRUE(near(At(*img, 320, 130), 0, 0, 255));  // mirrored: blue on the left
  EXPECT_TRUE(near(At(*img, 380, 130), 255, 0, 0));
  EXPECT_TRUE(near(At(*img, 395, 130), 0, 0, 0));  // the border moved to the right
  // Recoloured by the colour kernel: red turned a third of the way round.
  uint32_t red = Rgba(255, 0, 0), turned = 0;
  kernel::Recolour(&red, &turned, 1, kernel::MakeTransform(1.f / 3.f, 0.5f, 0.5f, 0.5f));
  Px want = At(Image{1, 1, {turned}}, 0, 0);
  EXPECT_GT(want.g, want.r + 50);
  EXPECT_TRUE(near(At(*img, 530, 130), want.r, want.g, want.b));
  EXPECT_TRUE(near(At(*img, 702, 105), 255, 0, 0));  // trimmed: no border any more
  EXPECT_TRUE(near(At(*img, 788, 143), 0, 0, 255));
  EXPECT_TRUE(near(At(*img, 105, 305), 255, 255, 255));  // inside the clip
  EXPECT_TRUE(near(At(*img, 115, 305), 0, 0, 0));        // outside it
  EXPECT_TRUE(near(At(*img, 915, 520), 128, 0, 0));      // red at half alpha over black
  EXPECT_TRUE(near(At(*img, 916, 520), 0, 128, 0));
}

// The window's own pixels: the reference canvas fitted in (a 1100 x 770 window shows it at
// 1100/1920 and leaves bars above and below), pictures made at the size they are shown,
// the bars in the colours of the canvas's edges and redrawn with them; the photo is still
// the reference canvas at one pixel a unit.
TEST_F(BackendTest, DrawsAtTheWindowsPixelsWithBarsInTheEdgeColours) {
  auto b = Make(1100, 770);
  DrawList list;
  list.cmds.push_back(Fill({-960, -540, 1920, 1080}, {0, 0, 1, 1}));  // blue
  list.cmds.push_back(Fill({-960, 0, 1920, 540}, {1, 0, 0, 1}));      // the top half red
  list.cmds.push_back(Pic("art/halves.svg", {-100, -50, 200, 100}));
  b->Present(list);
  auto near = [](Px p, int r, int g, int bl) {
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - bl) <= 8;
  };
  auto screen = b->CaptureScreen();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->width, 1100);
  ASSERT_EQ(screen->height, 770);
  // The canvas is rows 75 to 693; the picture is 115 x 57 pixels from (493, 356), its red
  // half over the blue one.
  EXPECT_TRUE(near(At(*screen, 550, 10), 255, 0, 0));   // the bar above
  EXPECT_TRUE(near(At(*screen, 550, 760), 0, 0, 255));  // the bar below
  EXPECT_TRUE(near(At(*screen, 550, 100), 255, 0, 0));
  EXPECT_TRUE(near(At(*screen, 528, 396), 255, 0, 0));  // the picture's red half
  EXPECT_TRUE(near(At(*screen, 528, 420), 0, 0, 255));  // below the picture

  auto photo = b->CaptureCanvas();
  ASSERT_TRUE(photo);
  ASSERT_EQ(photo->width, 1920);
  ASSERT_EQ(photo->height, 1080);
  EXPECT_TRUE(near(At(*photo, 900, 480), 255, 0, 0));
  EXPECT_TRUE(near(At(*photo, 900, 560), 255, 0, 0));  // the picture's red half
  EXPECT_TRUE(near(At(*photo, 1000, 600), 0, 0, 255));

  // A change along the top edge redraws the bar above it, and only what changed.
  list.cmds[1].color = {0, 1, 0, 1};
  b->Present(list);
  screen = b->CaptureScreen();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(near(At(*screen, 550, 10), 0, 255, 0));
  EXPECT_TRUE(near(At(*screen, 550, 760), 0, 0, 255));
  EXPECT_EQ(b->renderStats().partial, 1u);
}

TEST_F(BackendTest, AnUnchangedListIsNotDrawnAgain) {
  auto b = Make();
  DrawList list;
  list.cmds.push_back(Fill({-100, -100, 200, 200}, {1, 0, 0, 1}));
  b->Present(list);
  uint64_t shown = b->presentCount();
  for (int i = 0; i < 5; ++i) b->Present(list);
  EXPECT_EQ(b->presentCount(), shown);
  EXPECT_EQ(b->renderStats().unchanged, 5u);
  list.cmds[0].color = {0, 1, 0, 1};
  b->Present(list);
  EXPECT_EQ(b->presentCount(), shown + 1);
  EXPECT_EQ(b->renderStats().partial, 1u);
  EXPECT_LE(b->renderStats().pixels, 1920u * 1080u + 210u * 210u);
}

// The next start reads back the pictures the last one made (whole, in parts, recoloured,
// mirrored and trimmed), and draws the very same pixels.
TEST_F(BackendTest, PicturesMadeOnceAreReadBackTheNextTime) {
  // The game keeps no picture on a disk short of room for saves.
  std::error_code error;
  if (std::filesystem::space(dir.path(), error).available < PictureStore::kLeaveFree + (64 << 20))
    GTEST_SKIP() << "less than 1 GiB free where the test writes: no picture is kept there";
  DrawList list = HalvesFourWays({-260, 390, 180, 100});
  list.cmds.push_back(Pic("art/tiny.png", {-45, 18, 40, 20}));
  const std::string cache = (dir / "cache").string();
  std::optional<Image> first;
  {
    auto b = Make();
    b->UseCacheFolder(cache);
    b->Present(list);
    EXPECT_EQ(b->renderStats().stored, 0u);
    first = b->CaptureCanvas();
  }
  auto b = Make();
  b->UseCacheFolder(cache);
  b->Present(list);
  EXPECT_EQ(b->renderStats().decoded, 0u);
  EXPECT_GT(b->renderStats().stored, 0u);
  auto again = b->CaptureCanvas();
  ASSERT_TRUE(first && again);
  EXPECT_TRUE(first->pixels == again->pixels);
}

TEST_F(BackendTest, DroppingUnusedCachesKeepsWhatTheScreenShows) {
  auto b = Make();
  DrawList list;
  list.cmds.push_back(Pic("art/halves.svg", {-50, -25, 100, 50}));
  list.cmds.push_back(Fill({-10, -10, 20, 20}, {1, 0, 0, 1}));
  DrawList other;
  other.cmds.push_back(Pic("art/tiny.png", {300, 300, 40, 20}));
  b->Present(other);
  b->Present(list);
  for (int i = 0; i < 4; ++i) b->Present(list);  // the screen stands still
  uint64_t decoded = b->renderStats().decoded;
  b->DropUnusedCaches();
  list.cmds[1].color = {0, 0, 1, 1};  // redraws the picture under the fill
  b->Present(list);
  EXPECT_EQ(b->renderStats().decoded, decoded);
  b->Present(other);  // the other picture was dropped: decoded again
  EXPECT_EQ(b->renderStats().decoded, decoded + 1);
}

TEST_F(BackendTest, ANewSceneForgetsThePicturesOfTheOldOneBeforeItIsDrawn) {
  auto b = Make();
  auto halves = std::make_shared<Picture>("art/halves.svg");
  DrawList menu, game;
  menu.cmds.push_back(Pic("art/tiny.png", {300, 300, 40, 20}));
  menu.cmds.push_back(Pic("", {-50, -25, 100, 50}));
  menu.cmds.back().picture = halves;
  game.cmds.push_back(menu.cmds.back());  // the same picture in both scenes
  b->Present(menu);
  uint64_t decoded = b->renderStats().decoded;
  b->SceneChanged();
  b->Present(game);
  EXPECT_EQ(b->renderStats().decoded, decoded) << "what the new scene shares is kept";
  b->Present(menu);
  EXPECT_EQ(b->renderStats().decoded, decoded + 1) << "the old scene's own picture went";
}

// A random scene of overlapping, clipped, tinted, recoloured and moving pictures, fills
// and text, changed a little at a time: after each change the window must hold exactly
// what a whole redraw of the same list gives, at one pixel per unit and scaled into a
// window with bars.
TEST_F(BackendTest, PartialRedrawsGiveTheSamePixelsAsWholeOnes) {
  for (auto [w, h] : {std::pair{1920, 1080}, {1366, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    PartialRedrawsMatch(w, h);
  }
}

void BackendTest::PartialRedrawsMatch(int width, int height) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> u(0, 1);
  auto mat = std::make_shared<Material>("_Matcolor");
  auto randomCmd = [&](int i) {
    DrawCmd c;
    int kind = static_cast<int>(u(rng) * 3);
    Rect r{-900 + u(rng) * 1600, -500 + u(rng) * 800, 40 + std::floor(u(rng) * 300),
           40 + std::floor(u(rng) * 300)};
    if (kind == 0) {
      c = Fill(r, {u(rng), u(rng), u(rng), 0.3f + 0.7f * u(rng)});
    } else if (kind == 1) {
      c = Pic(u(rng) < 0.5f ? "art/halves.svg" : "art/tiny.png", r);
      c.flipX = u(rng) < 0.3f;
      c.trim = u(rng) < 0.3f;
      if (u(rng) < 0.4f) {
        c.material = mat;
        c.materialRevision = mat->revision();
      }
      c.color = {1, 1, 1, u(rng) < 0.5f ? 1.f : 0.6f};
    } else {
      c.kind = DrawCmd::Kind::Text;
      c.rect = r;
      c.text = "Text " + std::to_string(i) + " with a few words";
      c.fontSize = 20 + std::floor(u(rng) * 30);
      c.wrap = u(rng) < 0.5f;
      c.align = static_cast<TextAlign>(static_cast<int>(u(rng) * 3));
    }
    if (u(rng) < 0.25f) {
      c.clipped = true;
      c.clip = {r.x + 10, r.y + 10, r.w * 0.6f, r.h * 0.6f};
    }
    c.depth = std::floor(u(rng) * 5);
    return c;
  };
  DrawList list;
  list.cmds.push_back(Fill({-960, -540, 1920, 1080}, {0.9f, 0.8f, 0.85f, 1}, -1));
  for (int i = 0; i < 40; ++i) list.cmds.push_back(randomCmd(i));

  auto sorted = [](DrawList l) {
    std::stable_sort(l.cmds.begin(), l.cmds.end(),
                     [](const DrawCmd& a, const DrawCmd& b) { return a.depth < b.depth; });
    return l;
  };
  auto incremental = Make(width, height);
  incremental->Present(sorted(list));
  std::vector<DrawList> steps;
  for (int step = 0; step < 12; ++step) {
    int what = step % 4;
    size_t i = 1 + static_cast<size_t>(u(rng) * 40) % (list.cmds.size() - 1);
    if (what == 0) {  // move one
      list.cmds[i].rect.x += 37.3f;
      list.cmds[i].rect.y -= 11.6f;
    } else if (what == 1) {  // recolour the material
      mat->SetFloat("_HueShift", u(rng));
      for (auto& c : list.cmds)
        if (c.material) c.materialRevision = mat->revision();
    } else if (what == 2) {  // insert one, remove another
      list.cmds.insert(list.cmds.begin() + static_cast<std::ptrdiff_t>(i), randomCmd(100 + step));
      list.cmds.erase(list.cmds.begin() + 1 + static_cast<std::ptrdiff_t>(i * 7) % 30);
    } else {  // change a text
      for (auto& c : list.cmds)
        if (c.kind == DrawCmd::Kind::Text) {
          c.text += " more";
          break;
        }
    }
    incremental->Present(sorted(list));
    steps.push_back(sorted(list));
  }
  auto got = incremental->CaptureScreen();
  uint64_t partial = incremental->renderStats().partial;
  incremental.reset();
  EXPECT_GE(partial, 8u);  // most steps were drawn in part

  auto whole = Make(width, height);
  whole->Present(steps.back());
  auto want = whole->CaptureScreen();
  ASSERT_TRUE(got && want);
  size_t differ = 0;
  for (size_t p = 0; p < got->pixels.size(); ++p) differ += got->pixels[p] != want->pixels[p];
  EXPECT_EQ(differ, 0u);
}

// A layer recoloured frame after frame under and over many others (a slider drag) is drawn
// from kept layers; the result matches a whole redraw to within rounding.
TEST_F(BackendTest, KeptLayersGiveWhatAWholeRedrawGives) {
  auto mat = std::make_shared<Material>("_Matcolor");
  // Pictures are shared between frames, as the resources hand them out.
  auto halves = std::make_shared<Picture>("art/halves.svg");
  auto tiny = std::make_shared<Picture>("art/tiny.png");
  auto makeList = [&] {
    DrawList list;
    list.cmds.push_back(Fill({-960, -540, 1920, 1080}, {0.2f, 0.3f, 0.4f, 1}));
    for (int i = 0; i < 14; ++i) {
      DrawCmd c = Pic("", {-300.f + i * 13.f, -200.f + i * 7.f, 400, 200});
      c.picture = i % 2 ? halves : tiny;
      c.color = {1, 1 - i * 0.05f, 1, i % 3 ? 1.f : 0.55f};
      c.flipX = i % 4 == 1;
      if (i == 6) {
        c.material = mat;
        c.materialRevision = mat->revision();
      }
      list.cmds.push_back(c);
    }
    return list;
  };
  auto incremental = Make(1366, 800);
  incremental->Present(makeList());
  for (float hue : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
    mat->SetFloat("_HueShift", hue);
    incremental->Present(makeList());
  }
  EXPECT_GE(incremental->renderStats().layered, 3u);
  auto got = incremental->CaptureScreen();
  incremental.reset();
  auto whole = Make(1366, 800);
  whole->Present(makeList());
  auto want = whole->CaptureScreen();
  ASSERT_TRUE(got && want);
  int worst = 0;
  for (size_t p = 0; p < got->pixels.size(); ++p)
    for (int shift : {0, 8, 16}) {
      int a = static_cast<int>(got->pixels[p] >> shift & 0xff);
      int b = static_cast<int>(want->pixels[p] >> shift & 0xff);
      worst = std::max(worst, std::abs(a - b));
    }
  EXPECT_LE(worst, 3);
}

TEST_F(BackendTest, AWindowSmallerThanTheMinimumGrowsToIt) {
  // Below it nothing would read; the offscreen display is larger than it.
  auto b = Make(200, 600);
  EXPECT_EQ(b->ScreenSize(), (Vec2{kMinWindowWidth, 600}));
}

TEST_F(BackendTest, MouseKeysAndWheelBecomeTouchesAndKeys) {
  auto b = Make(1024, 576);
  ASSERT_EQ(b->ScreenSize(), (Vec2{1024, 576}));
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 40;
  e.button.clicks = 2;
  push(e);
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  push(k);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "ignored");
  push(t);

  Input in;
  b->PollInput(in);
  ASSERT_EQ(in.touches.size(), 1u);
  EXPECT_EQ(in.touches[0].fingerId, 0);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches[0].tapCount, 2);
  EXPECT_EQ(in.touches[0].position, (Vec2{100, 536}));  // y up from the bottom
  EXPECT_TRUE(in.KeyDown(Key::Back));
  EXPECT_EQ(in.Typed(), "");  // no text field has focus
  in = {};
  b->PollInput(in);
  ASSERT_EQ(in.touches.size(), 1u);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);

  b->SetTextInputActive(true);
  push(t);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 1;
  w.wheel.preciseY = 1;
  push(w);
  in = {};
  b->PollInput(in);
  EXPECT_EQ(in.Typed(), "ignored");
  ASSERT_EQ(in.touches.size(), 2u);  // the wheel's pinch begins, pressing nothing
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);
  in = {};
  b->PollInput(in);
  ASSERT_EQ(in.touches.size(), 2u);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches[1].phase, TouchPhase::Moved);
}

TEST_F(BackendTest, QueuedFramesAreDeliveredOneAFrame) {
  auto b = Make();
  Touch t;
  t.position = {5, 5};
  b->QueueFrame({t}, {Key::Enter, KeyPress::Typed("a")});
  b->QueueFrame({}, {KeyPress::Typed("b")});
  Input in;
  b->PollInput(in);
  EXPECT_EQ(in.touches.size(), 1u);
  EXPECT_TRUE(in.KeyDown(Key::Enter));
  EXPECT_EQ(in.Typed(), "a");
  in = {};
  b->PollInput(in);
  EXPECT_TRUE(in.touches.empty());
  EXPECT_EQ(in.Typed(), "b");
  EXPECT_EQ(b->queuedFrames(), 0u);
}

// Keys that land in one frame each count, in the order they came, text between them
// included; Shift and the Ctrl shortcuts come along.
TEST_F(BackendTest, EveryKeyOfAFrameCountsInOrder) {
  auto b = Make();
  b->SetTextInputActive(true);
  auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = sym;
    k.key.keysym.mod = mod;
    SDL_PushEvent(&k);
  };
  auto text = [](const char* s) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", s);
    SDL_PushEvent(&t);
  };
  text("ab");
  for (int i = 0; i < 10; ++i) key(SDLK_BACKSPACE);
  text("c");
  text("d");
  key(SDLK_LEFT, KMOD_LSHIFT);
  key(SDLK_a, KMOD_LCTRL);
  key(SDLK_TAB, KMOD_RSHIFT);
  Input in;
  b->PollInput(in);
  EXPECT_EQ(in.Presses(Key::Backspace), 10);
  ASSERT_EQ(in.keys.size(), 15u);
  EXPECT_EQ(in.keys.front().text, "ab");
  EXPECT_EQ(in.keys[11].text, "cd");  // text typed in a row stays one piece
  EXPECT_EQ(in.keys[12].key, Key::Left);
  EXPECT_TRUE(in.keys[12].shift);
  EXPECT_EQ(in.keys[13].key, Key::SelectAll);
  EXPECT_EQ(in.keys[14].key, Key::Tab);
  EXPECT_TRUE(in.keys[14].shift);
}

TEST_F(BackendTest, DownloadsNeverReplaceAFileAndFollowTheUsersFolder) {
  SdlOptions o;
  o.contentDir = dir.path().string();
  o.downloadDir = (dir / "downloads").string();
  std::string error, first, second;
  {
    SdlBackend b(o);  // one backend at a time: SDL is one per process
    first = b.OfferDownload("dolls.pwdolls", "first", &error);
    second = b.OfferDownload("dolls.pwdolls", "second", &error);
  }
  EXPECT_EQ(first, (dir / "downloads/dolls.pwdolls").string()) << error;
  EXPECT_EQ(second, (dir / "downloads/dolls-2.pwdolls").string()) << error;
  EXPECT_EQ(e2e::Slurp(first), "first");
  EXPECT_EQ(e2e::Slurp(second), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "downloads"),
                          std::filesystem::directory_iterator()),
            2)
      << "nothing left beside them";

  // Without an option: the downloads folder of the environment, and without HOME the
  // account's home folder, never "/Downloads" at the root.
  o.downloadDir.clear();
  SdlBackend fromTheUser(o);
  pwtest::Env env;
  env.Set("XDG_DOWNLOAD_DIR", (dir / "mine").c_str());
  EXPECT_EQ(fromTheUser.DownloadDir(), (dir / "mine").string());
  env.Set("XDG_DOWNLOAD_DIR", nullptr);
  env.Set("HOME", nullptr);
  const std::string account = HomeDir();
  EXPECT_FALSE(account.empty());
  EXPECT_TRUE(fromTheUser.DownloadDir() == account + "/Downloads" ||
              fromTheUser.DownloadDir().starts_with(account + "/"))
      << fromTheUser.DownloadDir();
}

TEST_F(BackendTest, SoundWithoutADeviceOrAFileIsQuiet) {
  // With the dummy device, and with no device at all.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = driver ? driver : "";
  for (bool device : {true, false}) {
    SCOPED_TRACE(device ? "with a device" : "without a device");
    ::setenv("SDL_AUDIODRIVER", device ? "dummy" : "no-such-driver", 1);
    log::Clear();
    auto b = Make();
    EXPECT_EQ(b->audioAvailable(), device);
    int loop = b->PlayLoop(AudioClip("sound/missing.ogg"), 0.5f);
    int again = b->PlayLoop(AudioClip("sound/missing.ogg"), 0.5f);
    EXPECT_NE(loop, again) << "every loop has a handle of its own";
    for (int i = 0; i < 3; ++i) b->PlayOnce(AudioClip("sound/missing.wav"), 1.f);
    // A pipe where a sound should be is not opened: the mixer would wait for a writer.
    std::filesystem::create_directories(dir / "sound");
    if (!std::filesystem::exists(dir / "sound/pipe.wav")) {
      ASSERT_EQ(::mkfifo((dir / "sound/pipe.wav").c_str(), 0600), 0);
    }
    b->PlayOnce(AudioClip("sound/pipe.wav"), 1.f);
    b->StopLoop(b->PlayLoop(AudioClip("sound/pipe.wav"), 1.f));
    if (device) {
      EXPECT_EQ(Mix_Playing(-1), 0) << "nothing plays";
      EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    b->StopLoop(loop);
    b->StopLoop(again);
    b->StopLoop(12345);  // a handle never given
    b->DropUnusedCaches();
    // Each missing file is named once in the log, however often it is asked for; without
    // a device nothing is loaded, so nothing is reported but the missing device.
    size_t ogg = 0, wav = 0;
    for (const auto& line : log::Lines()) {
      ogg += line.find("sound/missing.ogg") != std::string::npos;
      wav += line.find("sound/missing.wav") != std::string::npos;
    }
    EXPECT_EQ(ogg, device ? 1u : 0u);
    EXPECT_EQ(wav, device ? 1u : 0u);
    size_t pipe = 0;
    for (const auto& line : log::Lines()) pipe += line.find("sound/pipe.wav") != std::string::npos;
    EXPECT_EQ(pipe, device ? 1u : 0u);
  }
  ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

// A small visible part of a large picture is rasterised on its own, at the size shown.
TEST_F(BackendTest, APartOfAnSvgIsRasterisedAlone) {
  AlphaBounds red{10, 10, 55, 50};  // the red half, in the picture's own pixels
  std::string err;
  auto img = DecodePicturePart((dir / "art/halves.svg").string(), red, 100, 50, 180, 160, &err);
  ASSERT_TRUE(img) << err;
  ASSERT_EQ(img->width, 180);
  ASSERT_EQ(img->height, 160);
  for (auto [x, y] : {std::pair{2, 2}, {90, 80}, {177, 157}}) {
    Px p = At(*img, x, y);
    EXPECT_GT(p.r, 240) << x << "," << y;
    EXPECT_LT(p.b, 15) << x << "," << y;
    EXPECT_GT(p.a, 240) << x << "," << y;
  }
  // Sizes that are not plain numbers are not guessed at.
  std::string pct = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="50"></svg>)";
  EXPECT_FALSE(CropSvg(pct, red, 100, 50, 10, 10));
  std::string noBox = R"(<svg width="100" height="50"><rect/></svg>)";
  auto cropped = CropSvg(noBox, red, 100, 50, 90, 80);
  ASSERT_TRUE(cropped);
  EXPECT_NE(cropped->find(R"(viewBox="10 10 45 40")"), std::string::npos) << *cropped;
  EXPECT_FALSE(CropSvg(noBox, red, 200, 100, 90, 80));  // measured on another size
}

// A picture shown at a size that is not quite its own shape (a 16:9 background at a window
// height that leaves a fraction of a pixel) covers its box to the last row and column.
TEST_F(BackendTest, AnSvgFillsItsBoxToTheLastPixel) {
  e2e::Spit(dir / "art/plain.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">
<rect width="160" height="90" fill="#00ff00"/></svg>)");
  for (auto [w, h] : {std::pair{100, 57}, {101, 57}, {160, 90}}) {
    std::string err;
    auto img = DecodePicture((dir / "art/plain.svg").string(), w, h, &err);
    ASSERT_TRUE(img) << err;
    ASSERT_EQ(img->width, w);
    ASSERT_EQ(img->height, h);
    EXPECT_EQ(At(*img, w - 1, h - 1).a, 255) << w << "x" << h;
    EXPECT_EQ(At(*img, w / 2, h - 1).g, 255) << w << "x" << h;
  }
}

// A large picture is made in bands on several threads: the bands put together are the whole
// picture (edges crossing a pixel within a rounding), at sizes of its shape and at one that
// is not quite; a picture drawn smaller and stretched is not made in bands.
TEST_F(BackendTest, APictureMadeInRowsIsThePictureMadeWhole) {
  e2e::Spit(
      dir / "art/shapes.svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff0000"/>
<stop offset="1" stop-color="#0000ff"/></linearGradient></defs>
<rect width="160" height="90" fill="url(#g)"/>
<path d="M10 5L150 40L30 85Z" fill="#ffffff" opacity="0.5"/>
<circle cx="80" cy="45" r="33.3" fill="#00ff00"/></svg>)svg");
  const std::string file = (dir / "art/shapes.svg").string();
  for (auto [w, h, bands] : {std::tuple{160, 90, 3}, {320, 180, 7}, {101, 57, 4}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h << " in " << bands);
    auto whole = DecodePicture(file, w, h);
    ASSERT_TRUE(whole);
    int differ = 0;
    for (int b = 0; b < bands; ++b) {
      const int y0 = h * b / bands, y1 = h * (b + 1) / bands;
      std::string err;
      auto rows = DecodePictureRows(file, w, h, y0, y1, &err);
      ASSERT_TRUE(rows) << err;
      ASSERT_EQ(rows->width, w);
      ASSERT_EQ(rows->height, y1 - y0);
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
          const Px p = At(*whole, x, y), q = At(*rows, x, y - y0);
          const int most = std::max(
              {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
          ASSERT_LE(most, 32) << x << "," << y;
          differ += most > 2;
        }
    }
    EXPECT_LT(differ, w * h / 100);
  }
  EXPECT_FALSE(DecodePictureRows(file, 100, 100, 0, 50));  // drawn 100x57, then stretched
  EXPECT_FALSE(DecodePictureRows((dir / "art/tiny.png").string(), 4, 2, 0, 1));
  EXPECT_FALSE(DecodePictureRows(file, 160, 90, 40, 100));
}

// A picture shown far larger than the canvas (the world dimmed around a frame) is made only
// where it meets the canvas, mirrored or not, and draws what the whole picture would there.
// Its edges lie on whole pixels: where a slanted edge crosses a picture made this large,
// SDL_image's rasteriser drifts by a pixel between its first rows and its last.
TEST_F(BackendTest, APictureFarLargerThanTheCanvasIsMadeOnlyWhereItShows) {
  std::string rects;
  for (int i = 0; i < 24; ++i)
    rects += "<rect x='" + std::to_string(i * 23 % 560) + "' y='" + std::to_string(i * 37 % 300) +
             "' width='" + std::to_string(8 + i) + "' height='" + std::to_string(30 - i) +
             "' fill='#" + std::to_string(100000 + i * 37111) + "'/>";
  e2e::Spit(dir / "art/big.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='576' height='324' "
            "viewBox='0 0 576 324'><rect width='288' height='324' fill='#ff8000'/>"
            "<rect x='288' width='288' height='324' fill='#0080ff'/>" +
                rects + "</svg>");
  const Rect huge{-2400, -1900, 5760, 3240};  // the canvas shows a part off its middle
  const PixelRect at = PlaceRect(huge);
  auto whole = DecodePicture((dir / "art/big.svg").string(), at.w, at.h);
  ASSERT_TRUE(whole);
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "mirrored" : "as drawn");
    DrawList list;
    list.cmds.push_back(Fill({-960, -540, 1920, 1080}, {0, 0, 0, 1}));
    DrawCmd big = Pic("art/big.svg", huge);
    big.flipX = flip;
    list.cmds.push_back(big);
    auto b = Make(1920, 1080);
    b->Present(list);
    EXPECT_LT(b->cachedBytes(), size_t{2} * 1920 * 1080 * 4);  // whole, it takes nine canvases
    auto shot = b->CaptureScreen();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1920);
    for (int y = 0; y < shot->height; y += 3)
      for (int x = 0; x < shot->width; x += 3) {
        const int px = x - at.x, py = y - at.y;
        const Px p = At(*whole, flip ? at.w - 1 - px : px, py), q = At(*shot, x, y);
        ASSERT_LE(std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}), 2)
            << x << "," << y;
      }
  }
}

TEST(CropImage, CutsTheRectangleClampedToTheImage) {
  Image src;
  src.width = 4;
  src.height = 3;
  for (uint32_t i = 0; i < 12; ++i) src.pixels.push_back(i + 1);
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    int w, h;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"inner", 1, 1, 3, 3, 2, 2, {6, 7, 10, 11}},
      {"whole", 0, 0, 4, 3, 4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"past the edges", -2, 2, 9, 7, 4, 1, {9, 10, 11, 12}},
      {"empty", 2, 1, 2, 1, 1, 1, {0}},
  };
  for (const Case& c : cases) {
    Image cut = CropImage(src, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(cut.width, c.w) << c.name;
    EXPECT_EQ(cut.height, c.h) << c.name;
    EXPECT_EQ(cut.pixels, c.pixels) << c.name;
  }
}

TEST(ImageIo, PngKeepsEveryPixelAndJpgIsClose) {
  e2e::TempDir dir;
  Image img;
  img.width = 3;
  img.height = 2;
  img.pixels = {Rgba(255, 0, 0),  Rgba(0, 255, 0, 10), Rgba(0, 0, 255, 0),
                Rgba(1, 2, 3, 4), Rgba(200, 100, 50),  Rgba(255, 255, 255)};
  std::string err;
  ASSERT_TRUE(WritePng(img, (dir / "a.png").string(), &err)) << err;
  auto back = ReadImage((dir / "a.png").string(), &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->pixels, img.pixels);

  Image big;
  big.width = 64;
  big.height = 64;
  big.pixels.assign(64 * 64, Rgba(40, 160, 220));
  ASSERT_TRUE(WriteJpg(big, (dir / "b.jpg").string(), &err)) << err;
  auto jpg = ReadImage((dir / "b.jpg").string(), &err);
  ASSERT_TRUE(jpg) << err;
  Px p = At(*jpg, 32, 32);
  EXPECT_NEAR(p.r, 40, 6);
  EXPECT_NEAR(p.g, 160, 6);
  EXPECT_NEAR(p.b, 220, 6);

  EXPECT_FALSE(WritePng(img, (dir / "no/such/folder/c.png").string(), &err));
  EXPECT_FALSE(err.empty());
  Image empty;
  EXPECT_FALSE(WriteJpg(empty, (dir / "d.jpg").string(), &err));
  EXPECT_FALSE(ReadImage((dir / "missing.png").string(), &err));
}

// A picture is measured from its header before a pixel is allocated: a few hundred bytes
// that claim 20000 x 20000 cost nothing, and a caller's bound holds for real pictures too.
TEST(ImageIo, PicturesLargerThanAskedAreRefusedFromTheirHeader) {
  e2e::TempDir dir;
  Image img{64, 64, std::vector<uint32_t>(64 * 64, Rgba(40, 160, 220))};
  std::string png = *EncodePng(img), jpg = *EncodeJpg(img);
  std::string huge = png;
  huge.replace(16, 8, std::string("\0\0\x4e\x20\0\0\x4e\x20", 8));  // 20000 x 20000
  e2e::Spit(dir / "huge.png", huge);
  e2e::Spit(dir / "a.jpg", jpg);
  e2e::Spit(dir / "a.gif", "GIF89a\x40\0\x40\0");
  struct Case {
    const char* file;
    int maxSide;
    const char* why;  // empty: read
  } cases[] = {
      {"huge.png", files::kMaxPictureSide, "is 20000 x 20000 pixels, larger than 4096 x 4096"},
      {"a.jpg", 32, "is 64 x 64 pixels, larger than 32 x 32"},
      {"a.jpg", 64, ""},
      {"a.gif", 4096, "is not a PNG or JPG picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string err;
    auto read = ReadImage((dir / c.file).string(), &err, c.maxSide, c.maxSide);
    EXPECT_EQ(read.has_value(), *c.why == '\0') << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
}

// Opaque images are stored as RGB and anything else as RGBA; both must read back exactly.
// The sizes give rows of odd length and many of them, so each row is filtered against the
// one above.
TEST(ImageIo, PngStoresOpaqueAsRgbAndTranslucentAsRgbaAndReadsBackExactly) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto noise = [&](bool opaque) {
    Image img;
    img.width = 257;
    img.height = 33;
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    for (auto& p : img.pixels) p = opaque ? (rng() | 0xff000000u) : static_cast<uint32_t>(rng());
    return img;
  };
  Image lastTranslucent = noise(true);
  lastTranslucent.pixels.back() = Rgba(9, 8, 7, 254);
  Image flat;
  flat.width = 640;
  flat.height = 360;
  flat.pixels.assign(640 * 360, Rgba(240, 224, 240));
  struct Case {
    const char* name;
    Image image;
    int colourType;  // as the PNG header stores it: 2 RGB, 6 RGBA
  };
  const Case cases[] = {
      {"opaque noise", noise(true), 2},
      {"translucent noise", noise(false), 6},
      {"opaque but the last pixel", lastTranslucent, 6},
      {"flat opaque screen", flat, 2},
  };
  e2e::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    auto bytes = EncodePng(c.image, &err);
    ASSERT_TRUE(bytes) << err;
    ASSERT_GT(bytes->size(), 25u);
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[25]), c.colourType);
    const std::string path = (dir / "round.png").string();
    ASSERT_TRUE(WritePng(c.image, path, &err)) << err;
    auto back = ReadImage(path, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->width, c.image.width);
    EXPECT_EQ(back->height, c.image.height);
    EXPECT_TRUE(back->pixels == c.image.pixels);
  }

  // Wider than libpng writes: its error comes back as the reason, and no file is left.
  Image tooWide;
  tooWide.width = 1'000'001;
  tooWide.height = 1;
  tooWide.pixels.assign(1'000'001, Rgba(1, 2, 3));
  std::string err;
  EXPECT_FALSE(WritePng(tooWide, (dir / "wide.png").string(), &err));
  EXPECT_NE(err.find("cannot encode the image: "), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir / "wide.png"));
}

}  // namespace
}  // namespace pw::sdl
