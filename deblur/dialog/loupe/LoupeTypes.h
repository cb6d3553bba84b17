// The words in which the dialog talks about the Detail loupe.
#pragma once

namespace Project {

// Where the loupe is shown.
enum class LoupeMode { kFloating, kDocked, kTwoUp };

enum class Animate { kNo, kYes };

// What becomes of a loupe rectangle that reaches beyond the image.
enum class LoupeFit {
    kClamp,      // It is moved inside, and is never larger than the image.
    kIntersect,  // It stays where it is and is cut; all zero when nothing is left.
};

// Whether a move of the loupe is followed by the search that tells whether Enhance can work there.
enum class RegionSearch { kSkip, kRun };

}  // namespace Project
