#pragma once
// The stand-in host frame interface (IHostLayer, index 0): records every
// call, keeps the controls shown above the page in HostFrameState, loads skin
// images from the host's skins, makes blank HostImage objects, and answers
// with results that tests set. QueryInterface also gives IHostSkinIndex,
// which finds a picture of a skin by its label.

#include "host/IHostLayer.h"
#include "pagehost/HostCallLog.h"

#include <atomic>

namespace hvr::host {

class HostLayer final : public IHostLayer {
public:
    // One reference for the creator.
    HostLayer();
    HostLayer(const HostLayer&) = delete;
    HostLayer& operator=(const HostLayer&) = delete;

    const HostCallLog& Calls() const { return m_calls; }
    HostCallLog& Calls() { return m_calls; }
    ULONG References() const { return m_references.load(); }

    // Settable results.
    void SetNoticeResult(int result) { m_noticeResult.store(result); }
    // A non-zero result makes every LoadSkinImage fail with it (0: images
    // come from the skins).
    void SetLoadImageResult(HRESULT result) { m_loadResult.store(result); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    int STDMETHODCALLTYPE SetNoticeInfo(void* notice, int value) override;
    HRESULT STDMETHODCALLTYPE AddLayerCtrl(IHVRCtrlBase* control) override;
    HRESULT STDMETHODCALLTYPE RemoveLayerCtrl(IHVRCtrlBase* control) override;
    HRESULT STDMETHODCALLTYPE LoadSkinImage(const WCHAR* skinPath, int index, IHVRImage** image) override;
    HRESULT STDMETHODCALLTYPE CreateImage(IHVRImage** image, int width, int height, int bitsPerPixel, int flags,
                                          COLORREF keyColour, int reserved1, int alphaBits, int reserved2) override;
    HRESULT STDMETHODCALLTYPE GetSkinImageCount(const WCHAR* skinPath, int* count) override;

#define HVR_LAYER_SLOT(n) HRESULT STDMETHODCALLTYPE Unused##n() override { return E_NOTIMPL; }
    HVR_LAYER_SLOT(3) HVR_LAYER_SLOT(4) HVR_LAYER_SLOT(5) HVR_LAYER_SLOT(8) HVR_LAYER_SLOT(10) HVR_LAYER_SLOT(11)
    HVR_LAYER_SLOT(12) HVR_LAYER_SLOT(13) HVR_LAYER_SLOT(14) HVR_LAYER_SLOT(15) HVR_LAYER_SLOT(16)
    HVR_LAYER_SLOT(17) HVR_LAYER_SLOT(18) HVR_LAYER_SLOT(19) HVR_LAYER_SLOT(20) HVR_LAYER_SLOT(21)
    HVR_LAYER_SLOT(22) HVR_LAYER_SLOT(23) HVR_LAYER_SLOT(24) HVR_LAYER_SLOT(27) HVR_LAYER_SLOT(28)
#undef HVR_LAYER_SLOT

private:
    class SkinIndex final : public IHostSkinIndex {
    public:
        explicit SkinIndex(HostLayer& owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return m_owner.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_owner.Release(); }
        int STDMETHODCALLTYPE GetImageIndex(const WCHAR* skinPath, const WCHAR* pictureName, int reserved) override;

    private:
        HostLayer& m_owner;
    };

    ~HostLayer() = default;

    SkinIndex m_skinIndex{*this};

    std::atomic<ULONG> m_references{1};
    HostCallLog m_calls;
    std::atomic<int> m_noticeResult{0};
    std::atomic<HRESULT> m_loadResult{S_OK};
};

} // namespace hvr::host
