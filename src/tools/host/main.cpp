// The headless host: until the desktop window lands, `make run` starts this and says so.
#include <cstdio>

int main() {
    std::printf("Tovos headless host: the game logic builds and runs here.\n");
    std::printf("The desktop window (SDL2) comes with a later milestone; nothing to show yet.\n");
    return 0;
}
