// The least a program can do to show its first frame the way the game does: open a window
// (1920 x 1080 unless --window says otherwise) with SDL's software renderer and present one
// cleared frame. bench_frame starts it beside the game and compares their starts; it prints
// "first frame" once the frame is presented. With --no-gl-framebuffer it shows the frame
// the way the game does, without handing it to OpenGL.
//
// Usage: bench_bare_window [--window WxH] [--no-gl-framebuffer]

#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  int w = 1920, h = 1080;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return 2;
    } else if (std::strcmp(argv[i], "--no-gl-framebuffer") == 0) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 250, 220, 235, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::printf("first frame\n");
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
