#pragma once
// IHostLayer: the host frame's interface handed to every page with index 0
// (no reference added). It shows controls above the current page, passes
// notice blocks and loads skin images. Also known to the phone, notice and
// connectivity pages as IHostFrame, with the operation names given beside
// each slot (forwarders below).
//
// IHostSkinIndex is asked for from it with QueryInterface.

#include "host/IHVRImage.h"
#include "platform/Unknown.h"

struct IHVRCtrlBase;

struct IHostLayer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    // slot 6 (PassTipNotice): the notice overlay passes each notice block it
    // handles with its show flag; the result is only logged.
    virtual int STDMETHODCALLTYPE SetNoticeInfo(void* notice, int value) = 0;
    // slot 7 (AttachCtrl): shows the control above the current page.
    virtual HRESULT STDMETHODCALLTYPE AddLayerCtrl(IHVRCtrlBase* control) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8() = 0;
    // slot 9 (DetachCtrl): withdraws it.
    virtual HRESULT STDMETHODCALLTYPE RemoveLayerCtrl(IHVRCtrlBase* control) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused12() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused14() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused15() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused16() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused17() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused18() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused19() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused20() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused21() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused22() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused23() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused24() = 0;
    // slot 25 (LoadQSkinImage): image `index` of a skin bundle, or a plain
    // picture file with index 0. 0 with a new image (one reference) in *image.
    virtual HRESULT STDMETHODCALLTYPE LoadSkinImage(const WCHAR* skinPath, int index, IHVRImage** image) = 0;
    // slot 26: a blank image. Pages pass (out, width, height, 16, 0, 0xFF00FF,
    // 0, 32, 0).
    virtual HRESULT STDMETHODCALLTYPE CreateImage(IHVRImage** image, int width, int height, int bitsPerPixel,
                                                  int flags, COLORREF keyColour, int reserved1, int alphaBits,
                                                  int reserved2) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused27() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused28() = 0;
    // slot 29 (GetQSkinImageCount): the number of images in a skin bundle.
    virtual HRESULT STDMETHODCALLTYPE GetSkinImageCount(const WCHAR* skinPath, int* count) = 0;

    int PassTipNotice(void* notice, int show) { return SetNoticeInfo(notice, show); }
    HRESULT AttachCtrl(IHVRCtrlBase* control) { return AddLayerCtrl(control); }
    HRESULT DetachCtrl(IHVRCtrlBase* control) { return RemoveLayerCtrl(control); }
    HRESULT LoadQSkinImage(const WCHAR* path, int index, IHVRImage** image)
    {
        return LoadSkinImage(path, index, image);
    }
    HRESULT GetQSkinImageCount(const WCHAR* skinPath, int* count) { return GetSkinImageCount(skinPath, count); }

protected:
    ~IHostLayer() = default;
};
using IHostFrame = IHostLayer;

// {BD509D9C-3A08-4B3D-AE66-A320973AA601}
inline constexpr IID IID_IHostSkinIndex = {0xBD509D9C, 0x3A08, 0x4B3D,
                                           {0xAE, 0x66, 0xA3, 0x20, 0x97, 0x3A, 0xA6, 0x01}};

// Asked for from IHostLayer: the index of a named picture in a skin file.
struct IHostSkinIndex : IUnknown {
    // slot 3: the picture's index in the skin file, -1 when it has none.
    virtual int STDMETHODCALLTYPE GetImageIndex(const WCHAR* skinPath, const WCHAR* pictureName, int reserved) = 0;

protected:
    ~IHostSkinIndex() = default;
};
