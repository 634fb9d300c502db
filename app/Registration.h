#pragma once

namespace fizzle::app {

// Registers every component type of the engine and the game with the one table that
// scene files are read through. Idempotent.
void registerAllComponents();

}  // namespace fizzle::app
