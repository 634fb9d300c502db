#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    auto parsed = fizzle::app::parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    fizzle::app::GameApp game(std::move(*parsed.options));
    return game.run();
}
