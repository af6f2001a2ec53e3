#include <cstdio>

int main() {
    std::puts("citygame " CITYGAME_VERSION);
    return 0;
}
