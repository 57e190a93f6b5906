#pragma once
/// \file
/// Numbers of the notifications windows send each other (`Ui::NotifyMain`,
/// `Ui::NotifyChildren`). Each window reacts only to those it knows.

namespace tavrinel {

enum Notification : int {
    nmStatusText = 0x464,          ///< main (posted): status override text, or none
    nmShowCorpusFile = 0x46B,      ///< main: language, file
    nmFileRemoving = 0x46C,        ///< main: language, file
    nmLanguageRemoving = 0x46D,    ///< main: language
    nmFreqListChanged = 0x470,     ///< main and children: language, flag (1 rebuild)
    nmWordCountsChanged = 0x471,   ///< main: language
    nmHotWordDefaults = 0x472,     ///< children: language
    nmFileAdded = 0x473,           ///< main: language
    nmFilesExchanged = 0x474,      ///< main, then children: language, two file indexes
    nmFileRemoved = 0x475,         ///< children: language, file
    nmFontChanged = 0x476,         ///< children: language, font slot
    nmBigContextChanged = 0x477,   ///< children
    nmDistributionClosed = 0x478,  ///< children: window
    nmRefreshDistribution = 0x479, ///< one window
    nmResultsDestroying = 0x47A,   ///< children: window
    nmHitsChanged = 0x47B,         ///< children: window, language
    nmPageIndexDropped = 0x47C,    ///< children: language, file
    nmTagIndexDropped = 0x47D,     ///< children: language, file
    nmFreqSettingChanged = 0x47E,  ///< children: language, setting
    nmAlignmentDropped = 0x47F,    ///< children: language or -1
    nmSpansDropped = 0x480,        ///< children: language
    nmMarkersChanged = 0x481,      ///< children
    nmClientSpace = 0x482,         ///< main: answers the space left for child windows
};

} // namespace tavrinel
