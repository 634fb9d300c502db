#pragma once

namespace fz {

class ComponentRegistry;

// Registers the UI widgets for scene files: "RectTransform", "Canvas", "CanvasGroup",
// "Image", "Text", "Button", "ScrollView" (also "ScrollRect"), "RectMask2D".
//
// ("imageType", since "type" names the component.)
// Fields (vectors as [x, y], colours as [r, g, b, a] or "#rrggbbaa", enums by name):
//   RectTransform: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   Canvas: sortingOrder, overrideSorting, renderMode ("ScreenSpaceOverlay",
//           "ScreenSpaceCamera"), worldCamera (object ref), referenceResolution,
//           matchWidthOrHeight
//   CanvasGroup: alpha, interactable, blocksRaycasts, ignoreParentGroups
//   CanvasGroupChannel: source (an Animator ref), channel, blockWhileVisible
//   Image: sprite, overrideSprite (resource paths), color, raycastTarget, imageType ("Simple",
//          "Sliced", "Filled"), fillMethod ("Horizontal", "Vertical", "Radial360"),
//          fillOrigin, fillClockwise, fillAmount, preserveAspect
//   Text: text, font, fontSize, color, raycastTarget, alignment ("UpperLeft" ...
//         "LowerRight"), horizontalOverflow ("Wrap", "Overflow"), lineSpacing
//   Button: interactable, transition ("None", "ColorTint", "Scale"), targetGraphic (ref),
//           normalColor, pressedColor, disabledColor, pressedScale
//   ScrollView: content, viewport (refs), vertical, movementType ("Unrestricted",
//               "Elastic", "Clamped"), elasticity, inertia, decelerationRate
void registerUiComponents(ComponentRegistry& registry);

}  // namespace fz
