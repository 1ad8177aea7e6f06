#pragma once
// The demo's content. The sample list shows what the list paints (several fonts and colours,
// icons, check boxes, a disabled row, a selected row); the generated list has more rows and
// columns than fit, so both of its bars are shown.
//
// The look (fonts, style, grid) is apart from the content: a form file keeps a list's
// settings but never its rows, so a loaded form gets its content again without losing the
// settings it was saved with.

#include <cstdint>

namespace dadaridoza {
class daDariDoza;
}

namespace dadaridoza::demo {

// The settings the sample was made for: fonts, check box style, grid lines, multiple
// selection and editing.
void ApplySampleLook(daDariDoza& list);
// Replaces the list's columns and rows with the sample and repaints it once. The list should
// be sited and sized; the sample needs about 480 x 190 pixels to show all of it.
void FillSampleList(daDariDoza& list);

// The generated list's settings: its fonts, grid lines and alternating row colours.
void ApplyGeneratedLook(daDariDoza& list);
// Replaces the list's columns and rows with `rows` generated rows of `columns` columns
// (110 pixels each, each sortable by a click on its header; the first column numbers the
// rows) and repaints it once.
void FillGeneratedList(daDariDoza& list, std::int32_t rows, std::int32_t columns);

} // namespace dadaridoza::demo
