#pragma once
// Data blocks that reach the notice overlay: the notice block of
// WM_HVRTIPNOTICE and the reports of the source, audio and communication
// services that it reads. The overlay copies a block with memcpy and never
// reads past the size fixed here; senders may send longer blocks.

#include "platform/Types.h"

#include <cstddef>
#include <cstring>

// WM_HVRTIPNOTICE lParam: per notice slot a show flag and a notice style.
inline constexpr int kNoticeSlotCount = 3;

struct TIPNOTICEINFO {
    INT m_bShow[kNoticeSlotCount];  // non-zero: show the slot's notice; 0: hide the slot
    INT m_iStyle[kNoticeSlotCount]; // notice style per slot
};
static_assert(sizeof(TIPNOTICEINFO) == 24);
static_assert(offsetof(TIPNOTICEINFO, m_bShow) == 0);
static_assert(offsetof(TIPNOTICEINFO, m_iStyle) == 12);

// WM_HVRRADIOINFO 3: the tuner's band, memory, preset and frequency.
struct stTunerFreqInfo {
    signed char chBand; // 0 FM, 1 AM, 2 FML
    BYTE abyReserved[3];
    INT nMemory;        // band memory number
    INT nPreset;        // 0: not a preset
    float fFrequency;
};
static_assert(sizeof(stTunerFreqInfo) == 16);
static_assert(offsetof(stTunerFreqInfo, nMemory) == 4);
static_assert(offsetof(stTunerFreqInfo, nPreset) == 8);
static_assert(offsetof(stTunerFreqInfo, fFrequency) == 12);

// WM_HVRDVDINFO 2, WM_HVRCDCINFO 1, WM_HVRDVDVIRTINFO 1: play state and speed.
struct stPlayStateInfo {
    INT nState;
    INT anReserved[2];
    INT nSpeed; // speed factor
};
static_assert(sizeof(stPlayStateInfo) == 16);
static_assert(offsetof(stPlayStateInfo, nSpeed) == 12);

// WM_HVRDVDINFO 4, WM_HVRDVDVIRTINFO 3 and 5, WM_HVRIPODINFO 3: current
// number and total.
struct stTrackNumberInfo {
    INT nCurrent;
    INT nTotal;
};
static_assert(sizeof(stTrackNumberInfo) == 8);
static_assert(offsetof(stTrackNumberInfo, nTotal) == 4);

// WM_HVRCDCINFO 3 and 13: track, total and disc of the changer.
struct stChangerTrackInfo {
    INT nTrack;
    INT nTotal; // -1: none
    INT nDisc;  // -1: none
};
static_assert(sizeof(stChangerTrackInfo) == 12);
static_assert(offsetof(stChangerTrackInfo, nTotal) == 4);
static_assert(offsetof(stChangerTrackInfo, nDisc) == 8);

// WM_HVRIPODINFO 2: the iPod's play state, one unsigned byte.
struct stPodStateInfo {
    BYTE byState;
};
static_assert(sizeof(stPodStateInfo) == 1);

// WM_HVRSATRADIOINFO 3: band, channel number and, at offset 12, a pointer to
// the channel's name (a wide text of the sender's, valid during the call; may
// be null). The pointer follows the channel number directly, unaligned on a
// 64-bit build, so it is held as bytes and read with Name().
struct stSatChannelInfo {
    signed char chBand;
    BYTE abyReserved[7];
    INT nChannel;
    BYTE abyName[sizeof(const WCHAR*)];

    const WCHAR* Name() const
    {
        const WCHAR* name = nullptr;
        std::memcpy(&name, abyName, sizeof(name));
        return name;
    }
    void SetName(const WCHAR* name) { std::memcpy(abyName, &name, sizeof(name)); }
};
static_assert(offsetof(stSatChannelInfo, nChannel) == 8);
static_assert(offsetof(stSatChannelInfo, abyName) == 12);
static_assert(sizeof(stSatChannelInfo) == 12 + sizeof(void*));

// WM_HVRSETAUDIOINFO 224: the slider maximums.
struct stAudioMaxInfo {
    BYTE byReserved0;
    BYTE byToneMax;   // audio values 0 to 2
    BYTE byVolumeMax;
    BYTE abyReserved[2];
    BYTE byValue3Max; // audio value 3
};
static_assert(sizeof(stAudioMaxInfo) == 6);
static_assert(offsetof(stAudioMaxInfo, byToneMax) == 1);
static_assert(offsetof(stAudioMaxInfo, byVolumeMax) == 2);
static_assert(offsetof(stAudioMaxInfo, byValue3Max) == 5);

// WM_HVRCOMMINFO 255: the volume maximum in byte 3.
struct stCommVolumeInfo {
    BYTE abyReserved[3];
    BYTE byVolumeMax;
};
static_assert(sizeof(stCommVolumeInfo) == 4);
static_assert(offsetof(stCommVolumeInfo, byVolumeMax) == 3);

// WM_HVRCOMMINFO 4 (WPARAM_COMM_ICONDISPLAY): bytes 0 to 6 light one status
// icon each; the rest is not read.
inline constexpr int kIconDisplaySize = 16;
struct stIconDisplayInfo {
    BYTE abyIcon[kIconDisplaySize];
};
static_assert(sizeof(stIconDisplayInfo) == kIconDisplaySize);
