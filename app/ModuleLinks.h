#pragma once

namespace fizzle::app {

// Joins the seams through which lower modules reach higher ones. Idempotent.
void linkModules();

}  // namespace fizzle::app
