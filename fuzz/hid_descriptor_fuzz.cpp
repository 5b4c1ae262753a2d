// The report-descriptor parser and the HidP calls on a report. Input: two bytes of descriptor
// length (little-endian), the descriptor, then the bytes the reports are filled from.
#include "platform/hidparser/hidpi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Bigger lists than any parsed descriptor here needs are not worth the time per input.
constexpr USHORT kMaxCaps = 64;
// Caps the data and usage lists, so each buffer holds at most 4097 entries whatever the parser
// reports.
constexpr ULONG kMaxList = 4096;

// Fills reports from the input bytes that follow the descriptor.
struct Reports {
    const std::uint8_t* seed;
    std::size_t seedSize;

    std::vector<char> make(UCHAR id, USHORT length) const {
        // Byte 0 is the report id. Byte i takes seed[i mod seedSize], so a seed ABC fills bytes 1
        // to 4 with B, C, A, B. With no seed, the report stays zero past its id, and a length of 0
        // gives an empty report.
        std::vector<char> report(length, 0);
        for (std::size_t i = 1; i < report.size() && seedSize > 0; ++i)
            report[i] = static_cast<char>(seed[i % seedSize]);
        if (!report.empty())
            report[0] = static_cast<char>(id);
        return report;
    }
};

void exerciseUsage(HIDP_REPORT_TYPE type, PHIDP_PREPARSED_DATA data, std::vector<char>& report,
                   USAGE page, USHORT link, USAGE usage) {
    const auto length = static_cast<ULONG>(report.size());
    ULONG value = 0;
    LONG scaled = 0;
    char array[64] = {};
    // Statuses are not checked; each getter's result feeds the matching setter.
    HidP_GetUsageValue(type, page, link, usage, &value, data, report.data(), length);
    HidP_GetScaledUsageValue(type, page, link, usage, &scaled, data, report.data(), length);
    HidP_GetUsageValueArray(type, page, link, usage, array, sizeof array, data, report.data(),
                            length);
    // value + 1 wraps to 0 from the largest ULONG.
    HidP_SetUsageValue(type, page, link, usage, value + 1, data, report.data(), length);
    // Wraps from the smallest value to the largest rather than overflowing.
    const auto below = static_cast<LONG>(static_cast<ULONG>(scaled) - 1);
    HidP_SetScaledUsageValue(type, page, link, usage, below, data, report.data(), length);
    HidP_SetUsageValueArray(type, page, link, usage, array, sizeof array, data, report.data(),
                            length);
    // Two adjacent usages; usage + 1 wraps to 0 at the largest USAGE.
    USAGE keys[2] = {usage, static_cast<USAGE>(usage + 1)};
    ULONG count = 2;
    HidP_SetUsages(type, page, link, keys, &count, data, report.data(), length);
    // count is reset because the previous call may have rewritten it.
    count = 2;
    HidP_UnsetUsages(type, page, link, keys, &count, data, report.data(), length);
}

void exerciseReports(HIDP_REPORT_TYPE type, PHIDP_PREPARSED_DATA data, USHORT length,
                     const Reports& reports) {
    HIDP_VALUE_CAPS values[kMaxCaps];
    HIDP_BUTTON_CAPS buttons[kMaxCaps];
    USHORT valueCount = kMaxCaps;
    USHORT buttonCount = kMaxCaps;
    // Page, collection and usage all 0 ask for every cap of this report type.
    HidP_GetSpecificValueCaps(type, 0, 0, 0, values, &valueCount, data);
    HidP_GetSpecificButtonCaps(type, 0, 0, 0, buttons, &buttonCount, data);
    // The calls may rewrite the counts, so they are clamped again and the loops never index past
    // the arrays.
    valueCount = std::min(valueCount, kMaxCaps);
    buttonCount = std::min(buttonCount, kMaxCaps);

    const ULONG maxData = std::min(HidP_MaxDataListLength(type, data), kMaxList);
    const ULONG maxUsages = std::min(HidP_MaxUsageListLength(type, 0, data), kMaxList);
    // The +1 keeps each buffer non-empty, so data() points at storage even when a list length is
    // 0.
    std::vector<HIDP_DATA> dataList(maxData + 1);
    std::vector<USAGE> usages(maxUsages + 1);
    std::vector<USAGE_AND_PAGE> usagePages(maxUsages + 1);

    const auto run = [&](UCHAR id, USAGE page, USHORT link, USAGE usage) {
        std::vector<char> report = reports.make(id, length);
        const auto size = static_cast<ULONG>(report.size());
        HidP_InitializeReportForID(type, id, data, report.data(), size);
        // Rebuilt after initialization, so the calls below parse the seeded bytes rather than the
        // initialized ones.
        report = reports.make(id, length);
        ULONG count = maxData;
        HidP_GetData(type, dataList.data(), &count, data, report.data(), size);
        // The count GetData returns is clamped to the buffer before SetData reads that many
        // entries.
        count = std::min(count, maxData);
        HidP_SetData(type, dataList.data(), &count, data, report.data(), size);
        count = maxUsages;
        HidP_GetUsages(type, page, link, usages.data(), &count, data, report.data(), size);
        count = maxUsages;
        HidP_GetUsagesEx(type, link, usagePages.data(), &count, data, report.data(), size);
        exerciseUsage(type, data, report, page, link, usage);
    };
    // A value range is exercised at its top usage and a button range at its bottom usage.
    for (USHORT i = 0; i < valueCount; ++i) {
        const HIDP_VALUE_CAPS& cap = values[i];
        run(cap.ReportID, cap.UsagePage, cap.LinkCollection,
            cap.IsRange ? cap.Range.UsageMax : cap.NotRange.Usage);
    }
    for (USHORT i = 0; i < buttonCount; ++i) {
        const HIDP_BUTTON_CAPS& cap = buttons[i];
        run(cap.ReportID, cap.UsagePage, cap.LinkCollection,
            cap.IsRange ? cap.Range.UsageMin : cap.NotRange.Usage);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes give the descriptor length, little-endian: bytes 16 and 2 give 16 +
    // 2·256 = 528.
    const std::size_t declared = input[0] | (std::size_t{input[1]} << 8);
    // A declared length past the input is cut to the bytes present. What follows the descriptor
    // seeds the reports, and the seed is empty when the descriptor takes the rest.
    const std::size_t length = std::min(declared, size - 2);
    const Reports reports{input + 2 + length, size - 2 - length};
    std::vector<PHIDP_PREPARSED_DATA> collections;
    // Input whose descriptor does not parse ends here. Otherwise each collection is exercised for
    // all three report types and then freed.
    if (HidParserParse(input + 2, static_cast<ULONG>(length), collections) != HIDP_STATUS_SUCCESS)
        return 0;
    for (PHIDP_PREPARSED_DATA data : collections) {
        HIDP_CAPS caps{};
        // The byte lengths from GetCaps size each report type's buffers; a length of 0 gives empty
        // reports.
        HidP_GetCaps(data, &caps);
        exerciseReports(HidP_Input, data, caps.InputReportByteLength, reports);
        exerciseReports(HidP_Output, data, caps.OutputReportByteLength, reports);
        exerciseReports(HidP_Feature, data, caps.FeatureReportByteLength, reports);
        HidParserFree(data);
    }
    return 0;
}
