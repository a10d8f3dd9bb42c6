/*
 * Holds the numbers and menu texts of the list and header commands as compile-time constants;
 * nothing here runs or keeps state.
 */
#pragma once

namespace zantry {

// Commands of the generic list control and of its header menu.
namespace listcmd {
inline constexpr int kCopyAll = 1454;
inline constexpr int kCopySelected = 1455;
inline constexpr int kSelectColumnsCopyAll = 1465;
inline constexpr int kSelectColumnsCopySelected = 1466;
// The numbers follow neither the order of these lines nor a single range: the two CSV exports are
// 2159 and 2163, far from the copy commands. Compare against the names, not against a range or an
// offset.
inline constexpr int kExportAllCsv = 2159;
inline constexpr int kExportSelectedCsv = 2163;
inline constexpr int kSelectAll = 1456;
inline constexpr int kUnselectAll = 1457;
inline constexpr int kInvertSelection = 1458;
inline constexpr int kDeleteSelected = 1459;
inline constexpr int kColorsAndFonts = 1421;
inline constexpr int kSetupColumns = 1452;

inline constexpr int kSortAscending = 9325;
inline constexpr int kSortDescending = 9326;
inline constexpr int kAlignLeft = 9327;
inline constexpr int kAlignCenter = 9328;
inline constexpr int kAlignRight = 9329;
}  // namespace listcmd

// Menu texts ("&&" shows one "&").
inline constexpr const char16_t* kColorsAndFontsText = u"Colors && Fonts...";
inline constexpr const char16_t* kSetupColumnsText = u"Setup Columns...";
inline constexpr const char16_t* kSortAscendingText = u"Sort Ascending";
inline constexpr const char16_t* kSortDescendingText = u"Sort Descending";
// Has no number above, since it titles a group of three commands.
inline constexpr const char16_t* kAlignmentText = u"Alignment";
inline constexpr const char16_t* kAlignLeftText = u"Align Left";
inline constexpr const char16_t* kAlignCenterText = u"Align Center";
inline constexpr const char16_t* kAlignRightText = u"Align Right";
// A second, shorter text for column setup, beside kSetupColumnsText.
inline constexpr const char16_t* kHeaderColumnsText = u"Columns...";

}  // namespace zantry
