/*
 * Reads the dialog's number edits, builds the form the dialog shows for a language, and stores the
 * form when the user clicks OK. ApplyFreqOptions compares the new form with ShownFreqOptions taken
 * before anything is written. Because of that, the dialog has to be filled from the same function
 * for "nothing changed" to return false.
 */
#include "scan/freq_options.h"

#include "freq/stop_list_edit.h"
#include "platform/notification.h"
#include "platform/ui.h"
#include "session/session.h"

#include <algorithm>
#include <vector>

namespace tavrinel {

std::int32_t ReadNumberEdit(std::string_view text, const NumberEditRule& rule) {
    std::int64_t value = 0;
    bool digits = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        digits = true;
        // Non-digits are skipped, so "1,2a5" reads as 125. Capping at Maximum after every digit
        // keeps the value from overflowing on long input: with a Maximum of 32000, "99999999"
        // stays at 32000.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), rule.Maximum);
    }
    // The clamp also raises values below Minimum, so "0" read with kMinimumFrequencyRule gives 1.
    return digits ? std::clamp<std::int32_t>(static_cast<std::int32_t>(value), rule.Minimum,
                                             rule.Maximum)
                  : rule.Unreadable;
}

FreqOptionsForm ShownFreqOptions(const Session& session, int language) {
    const FreqSettings& settings = session.FreqSettings[language];
    const StopList& stopList = session.Language(language).StopList;
    return {settings, !settings.CountAllWords && !stopList.Words.empty() && stopList.Active};
}

bool ApplyFreqOptions(Session& session, int language, const FreqOptionsForm& form,
                      StopListEdit* stopList) {
    // This is taken before the stop list or settings are written, because every later comparison
    // needs the old values, including the old content-words-only state.
    const FreqOptionsForm before = ShownFreqOptions(session, language);
    StopList& list = session.Language(language).StopList;
    const bool listEdited = stopList && !stopList->SameAs(list);
    if (form == before && !listEdited)
        return false;
    if (listEdited)
        stopList->ApplyTo(list);
    FreqSettings& settings = session.FreqSettings[language];
    settings = form.Settings;
    // CountAllWords is always stored as the opposite of the form's choice, whatever form.Settings
    // held for it.
    settings.CountAllWords = !form.ContentWordsOnly;
    list.SetActive(form.ContentWordsOnly);
    const FreqSettings& old = before.Settings;
    const bool stopListChanged = listEdited || form.ContentWordsOnly != before.ContentWordsOnly;
    // Case, tags and stop-list use change which words are counted, so they invalidate the
    // frequency index. Limits, lines, span and highlighting only notify the windows.
    if (settings.IgnoreCase != old.IgnoreCase || settings.SkipTags != old.SkipTags ||
        stopListChanged)
        session.InvalidateIndexes(language, {.Frequency = true});
    std::vector<FreqSetting> changed;
    if (settings.MinimumFrequency != old.MinimumFrequency ||
        settings.MaximumFrequency != old.MaximumFrequency)
        changed.push_back(FreqSetting::FrequencyLimits);
    if (settings.MaximumLines != old.MaximumLines)
        changed.push_back(FreqSetting::MaximumLines);
    if (settings.CollocateSpan != old.CollocateSpan)
        changed.push_back(FreqSetting::CollocateSpan);
    if (settings.CollocHighLightTop != old.CollocHighLightTop)
        changed.push_back(FreqSetting::HighlightedCollocates);
    if (settings.IgnoreCase != old.IgnoreCase || stopListChanged)
        changed.push_back(FreqSetting::CaseOrCountAllWords);
    for (FreqSetting setting : changed)
        session.ui().NotifyChildren(FreqSettingChanged{language, setting});
    return true;
}

} // namespace tavrinel
