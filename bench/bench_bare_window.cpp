// The least a program can do to show its first frame the way the game does: open a window
// (1920 x 1080 unless --window says otherwise) with SDL's software renderer and present one
// cleared frame. bench_frame starts it beside the game and compares their starts; it prints
// "first frame" once the frame is presented.
//
// Usage: bench_bare_window [--window WxH]

#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  int w = 1920, h = 1080;
  if (argc == 3 && std::strcmp(argv[1], "--window") == 0 &&
      std::sscanf(argv[2], "%dx%d", &w, &h) != 2)
    return 2;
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
