#pragma once
// The demo's sample content: fills a list with columns and rows that show what the list
// paints (several fonts and colours, icons, check boxes, a disabled row, a selected row).

namespace dadaridoza {
class daDariDoza;
}

namespace dadaridoza::demo {

// Replaces the list's columns and rows with the sample and repaints it once. The list should
// be sited and sized; the sample needs about 480 x 220 pixels to show all of it.
void FillSampleList(daDariDoza& list);

} // namespace dadaridoza::demo
