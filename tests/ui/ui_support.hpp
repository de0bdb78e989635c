#pragma once
// Small helpers for widget tests: scenes from a list of objects, single touch phases, and
// widget objects as JSON text.

#include <ostream>
#include <string>

#include "platform/ui/controls.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/game_fixture.hpp"

namespace pw {
// Readable values in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace pw

namespace pw::test {

class UiTest : public GameFixture {
 protected:
  /// Makes a scene of these objects (a JSON list) live and runs the first frame.
  void Load(const std::string& objects) {
    LoadSceneJson(R"({"objects": )" + objects + "}");
    engine->Frame();
  }
  void Press(Vec2 w, int finger = 0) { Touch1(w, TouchPhase::Began, finger); }
  void Move(Vec2 w, Vec2 delta, int finger = 0) {
    backend.QueueTouches({At(w, TouchPhase::Moved, finger, 1, delta)});
    engine->Frame();
  }
  void Release(Vec2 w, int finger = 0) { Touch1(w, TouchPhase::Ended, finger); }
  void Touch1(Vec2 w, TouchPhase phase, int finger = 0) {
    backend.QueueTouches({At(w, phase, finger)});
    engine->Frame();
  }
  template <class T>
  T* Widget(const std::string& path) {
    Object* o = Find(path);
    return o ? o->Get<T>() : nullptr;
  }
  /// Counts the clicks of the button at `path` (replaces its handlers).
  int* CountClicks(const std::string& path) {
    auto counter = std::make_shared<int>(0);
    counters_.push_back(counter);
    Widget<Button>(path)->onClick.Set([counter] { ++*counter; });
    return counter.get();
  }
  UiSystem& ui() { return *engine->GetSystem<UiSystem>(); }

 private:
  std::vector<std::shared_ptr<int>> counters_;
};

/// A button with a sprite of `size` at `pos`.
inline std::string ButtonJson(const std::string& name, Vec2 pos, float depth = 0,
                              float size = 100) {
  std::string s = std::to_string(size);
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(pos.x) + ", " +
         std::to_string(pos.y) + R"(], "components": [{"kind": "Sprite", "size": [)" + s + ", " +
         s + R"(], "depth": )" + std::to_string(depth) + R"(}, {"kind": "Button", "size": [)" + s +
         ", " + s + "]}]}";
}

}  // namespace pw::test
