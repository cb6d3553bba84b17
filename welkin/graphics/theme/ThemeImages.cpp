// The names of the theme's images. Those that nothing draws have no artwork, and load empty.
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

// The place in this table is what ties a name to its number: 153 reads entry 0 and 173 reads entry
// 20. The numbers beside the names are only comments, which the compiler does not check. A name
// put in or taken out in the middle shifts all those after it to the wrong numbers, so a
// replacement has to go exactly where the old name stood.
constexpr auto kPixmapPairNames = std::to_array<const char*>({
    "SliderGrooveLeft.png",     // 153
    "SliderGrooveHMid.png",     // 154
    "SliderGrooveRight.png",    // 155
    "SliderGrooveTop.png",      // 156
    "SliderGrooveVMid.png",     // 157
    "SliderGrooveBottom.png",   // 158
    "Slider2GrooveLeft.png",    // 159
    "Slider2GrooveHMid.png",    // 160
    "Slider2GrooveRight.png",   // 161
    "Slider2GrooveTop.png",     // 162
    "Slider2GrooveVMid.png",    // 163
    "Slider2GrooveBottom.png",  // 164
    "Slider3GrooveLeft.png",    // 165
    "Slider3GrooveHMid.png",    // 166
    "Slider3GrooveRight.png",   // 167
    "Slider3GrooveTop.png",     // 168
    "Slider3GrooveVMid.png",    // 169
    "Slider3GrooveBottom.png",  // 170
    "IconTabFillTop.png",       // 171
    "IconTabFillTopFront.png",  // 172
    "IconTabFillBottom.png",    // 173
});
// Stops the build when a name is added or dropped without a matching change to the range, here 21
// names for 153 to 173. It cannot notice two names that have changed places.
static_assert(kPixmapPairNames.size() == kThemePixmapPairs.count);

// Carries on the numbering where the pixmap pairs end, so 174 reads entry 0 and 273 reads entry
// 99. The two null entries hold the places of 191 and 192: without them 193 and all later numbers
// would read a name two places too far on. The element type is written out because null pointers
// and literals of different lengths could not otherwise share one array.
constexpr auto kIconSetNames = std::to_array<const char*>({
    "Plus.png",                 // 174
    "Minus.png",                // 175
    "ZoomInMtn.png",            // 176
    "ZoomOutMtn.png",           // 177
    "ZEFFlyout.png",            // 178
    "FlyoutX.png",              // 179
    "UpDnPopupArrows.png",      // 180
    "FolderClose.png",          // 181
    "FolderOpen.png",           // 182
    "DiscloseChevronDown.png",  // 183
    "DiscloseChevronUp.png",    // 184
    "DiscloseRight.png",        // 185
    "DiscloseLeft.png",         // 186
    "DiscloseDown.png",         // 187
    "Eye.png",                  // 188
    "New.png",                  // 189
    "Trash.png",                // 190
    nullptr,                    // 191
    nullptr,                    // 192
    "Tb2FrontLeftNoGrip.png",   // 193
    "Tb2FrontLeftFill.png",     // 194
    "Tb2FrontCenter.png",       // 195
    "Tb2FrontCenterFill.png",   // 196
    "Tb2FrontRight.png",        // 197
    "Tb2FrontRightFill.png",    // 198
    "Tb2BackLeft.png",          // 199
    "Tb2BackLeftFill.png",      // 200
    "Tb2BackCenter.png",        // 201
    "Tb2BackCenterFill.png",    // 202
    "Tb2BackRight.png",         // 203
    "Tb2BackRightFill.png",     // 204
    "Tb2Cycle.png",             // 205
    "Tb2FlyoutShape.png",       // 206
    "Tb2FlyoutShapeFill.png",   // 207
    "Tb2OptionFlyout.png",      // 208
    "PopupDnArrowLg.png",       // 209
    "PopupDnArrowMd.png",       // 210
    "PopupDnArrowSm.png",       // 211
    "PopupLfArrowLg.png",       // 212
    "PopupLfArrowMd.png",       // 213
    "PopupLfArrowSm.png",       // 214
    "PopupRtArrowLg.png",       // 215
    "PopupRtArrowMd.png",       // 216
    "PopupRtArrowSm.png",       // 217
    "PopupUpArrowLg.png",       // 218
    "PopupUpArrowMd.png",       // 219
    "PopupUpArrowSm.png",       // 220
    "SliderDnButtonLg.png",     // 221
    "SliderDnButtonSm.png",     // 222
    "SliderLfButtonLg.png",     // 223
    "SliderLfButtonSm.png",     // 224
    "SliderRtButtonLg.png",     // 225
    "SliderRtButtonSm.png",     // 226
    "SliderUpButtonLg.png",     // 227
    "SliderUpButtonSm.png",     // 228
    "Slider2DnButton.png",      // 229
    "Slider2LfButton.png",      // 230
    "Slider2RtButton.png",      // 231
    "Slider2UpButton.png",      // 232
    "Slider3DnButton.png",      // 233
    "Slider3LfButton.png",      // 234
    "Slider3RtButton.png",      // 235
    "Slider3UpButton.png",      // 236
    "Dial.png",                 // 237
    "DialHub.png",              // 238
    "HSB1H_Track.png",          // 239
    "HSB1H_ThumbLeft.png",      // 240
    "HSB1H_ThumbMid.png",       // 241
    "HSB1H_ThumbRight.png",     // 242
    "HSB1H_Grip.png",           // 243
    "HSB1H_BtnLeft.png",        // 244
    "HSB1H_BtnRight.png",       // 245
    "HSB1V_Track.png",          // 246
    "HSB1V_ThumbTop.png",       // 247
    "HSB1V_ThumbMid.png",       // 248
    "HSB1V_ThumbBottom.png",    // 249
    "HSB1V_Grip.png",           // 250
    "HSB1V_BtnUp.png",          // 251
    "HSB1V_BtnDown.png",        // 252
    "SBH_Background.png",       // 253
    "SBH_ThumbLeft.png",        // 254
    "SBH_ThumbMid.png",         // 255
    "SBH_ThumbRight.png",       // 256
    "SBH_BtnLeft.png",          // 257
    "SBH_BtnRight.png",         // 258
    "SBV_Background.png",       // 259
    "SBV_ThumbTop.png",         // 260
    "SBV_ThumbMid.png",         // 261
    "SBV_ThumbBottom.png",      // 262
    "SBV_BtnUp.png",            // 263
    "SBV_BtnDown.png",          // 264
    "IconTabBox.png",           // 265
    "IconTabFlyout.png",        // 266
    "ZefTabBackCont.png",       // 267
    "ZefTabBackEdge.png",       // 268
    "ZefTabFrontCont.png",      // 269
    "ZefTabFrontEdge.png",      // 270
    "ZefTabDivider.png",        // 271
    "ZefTabFlyoutD.png",        // 272
    "ZefTabFlyoutL.png",        // 273
});
// The null entries count as well: 174 to 273 makes 100 places, of which 98 have a name.
static_assert(kIconSetNames.size() == kThemeIconSets.count);

}  // namespace

// Takes a number of the theme's common numbering, not an index into the table. The number is first
// turned into an index and then into a file name, from which the pair is made. This method keeps
// no result itself.
CPixmapPair CDrawTools::MakePixmapPair(int number) {
    // For 160 the index is 7, which gives Slider2GrooveHMid.png. An index past the end makes at
    // throw std::out_of_range instead of reading beyond the table.
    return CPixmapPair::CPixmapPairFromName(kPixmapPairNames.at(kThemePixmapPairs.IndexOf(number)));
}

// Follows the same path as MakePixmapPair, with the second table and its own range. For 191 and
// 192 the name handed on is null, which matters to anyone who changes how a set is made from its
// name.
CStateIconSet CDrawTools::MakeIconSet(int number) {
    // For 209 the index is 35, which gives PopupDnArrowLg.png.
    return CStateIconSet::CStateIconSetNamed(kIconSetNames.at(kThemeIconSets.IndexOf(number)));
}

}  // namespace Welkin
