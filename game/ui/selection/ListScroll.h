#pragma once

namespace fz {
class ScrollView;
}

namespace fizzle {

// Where a vertical list's content goes (its anchored y, in canvas units) so that a child whose
// centre sits childY below the content's top (childY <= 0, a GridLayout's cell position) is in
// the middle of a view viewHeight tall, without scrolling past either end. A content no taller
// than the view stays at the top.
float centredScrollOffset(float childY, float viewHeight, float contentHeight);

// Scrolls the view's content to bring child `index` to the middle, by the rule above. An index
// past the last child stands for the last one (the end of the list); a list without children
// stays at the top.
void scrollToChild(fz::ScrollView& view, int index);

}  // namespace fizzle
