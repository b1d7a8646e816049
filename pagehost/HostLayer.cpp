/*
 * Answers the pages' calls on the host layer. Each service call is logged before its arguments are
 * checked, so refused calls show up too. Layer controls go on to HostFrameState and skin questions
 * to the skins of PageResources, while blank images are made here. The skin index is a member
 * object that shares this object's references.
 */
#include "pagehost/HostLayer.h"

#include "pagehost/HostFrameState.h"
#include "pagehost/HostImage.h"
#include "pagehost/PageResources.h"
#include "pagehost/layout/Skins.h"
#include "pagehost/controls/Control.h"
#include "pagehost/controls/ControlFactory.h"
#include "platform/Unicode.h"

namespace hvr::host {

namespace {

std::string Text(const WCHAR* text)
{
    // Null is written as a word, so the log tells it from an empty string.
    return text ? hvr::ToUtf8Lossy(text) : std::string("null");
}

// Logs "name(id)" of a known control, "name(null)" or "name(unknown)"; the
// control as the host knows it, or null.
Control* LogCtrlCall(HostCallLog& calls, const char* name, IHVRCtrlBase* control)
{
    if (!control) {
        calls.Add(name, "null");
        return nullptr;
    }
    Control* known = ControlOf(control);
    if (!known)
        calls.Add(name, "unknown");
    else
        calls.Add(name, static_cast<long long>(known->GetCtrlID()));
    return known;
}

// A skin asked for through the layer, once the skins have read it: the page
// that asks is not known here.
template <class Answer>
Answer CheckSkin(const WCHAR* skinPath, Answer answer)
{
    // The answer is an argument, so the skins have been asked before this check runs. It passes
    // through unchanged, and a null path skips the check.
    if (skinPath)
        PageResources::CheckFile(PageResources::FileKind::Skin, skinPath, 0);
    return answer;
}

} // namespace

HostLayer::HostLayer() = default;

HRESULT HostLayer::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IHostSkinIndex)) {
        // The index lives inside this object, so a reference to it is counted on the whole layer.
        AddRef();
        *object = static_cast<IHostSkinIndex*>(&m_skinIndex);
        return S_OK;
    }
    if (!IsEqualIID(iid, IID_IUnknown))
        return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
}

HRESULT HostLayer::SkinIndex::QueryInterface(REFIID iid, void** object)
{
    // Both interfaces answer through the owner, so asking either for IUnknown gives the same
    // pointer, as COM requires for one object.
    return m_owner.QueryInterface(iid, object);
}

int HostLayer::SkinIndex::GetImageIndex(const WCHAR* skinPath, const WCHAR* pictureName, int reserved)
{
    m_owner.m_calls.Add("GetImageIndex(" + Text(skinPath) + "," + Text(pictureName) + ")");
    if (!skinPath || !pictureName)
        return -1;
    Skins& skins = PageResources::HostSkins();
    const int count = skins.ImageCount(skinPath);
    // The first picture with the name wins: labels A, B, B asked for B give 1. A skin without
    // pictures skips the loop and gives -1.
    for (int index = 0; index < count; ++index)
        if (skins.ImageLabel(skinPath, index) == pictureName)
            return CheckSkin(skinPath, index);
    return CheckSkin(skinPath, -1);
}

ULONG HostLayer::AddRef()
{
    return ++m_references;
}

ULONG HostLayer::Release()
{
    // Kept in a local, because the member is gone once the object has deleted itself.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

int HostLayer::SetNoticeInfo(void* notice, int value)
{
    // Only the presence of the block is logged, not its content; the answer is a preset value.
    m_calls.Add("SetNoticeInfo(" + std::string(notice ? "block" : "null") + "," + std::to_string(value) + ")");
    return m_noticeResult.load();
}

HRESULT HostLayer::AddLayerCtrl(IHVRCtrlBase* control)
{
    // Null and controls the host does not know are refused here, so neither gets into the frame's
    // list.
    if (!LogCtrlCall(m_calls, "AddLayerCtrl", control))
        return E_INVALIDARG;
    HostFrameState::Instance().AddLayerCtrl(control);
    return S_OK;
}

HRESULT HostLayer::RemoveLayerCtrl(IHVRCtrlBase* control)
{
    LogCtrlCall(m_calls, "RemoveLayerCtrl", control);
    // Unlike attaching, this passes on unknown controls and null too; the frame state ignores what
    // is not attached, and the page gets S_OK either way.
    HostFrameState::Instance().RemoveLayerCtrl(control);
    return S_OK;
}

HRESULT HostLayer::LoadSkinImage(const WCHAR* skinPath, int index, IHVRImage** image)
{
    m_calls.Add("LoadSkinImage(" + Text(skinPath) + "," + std::to_string(index) + ")");
    if (!image)
        return E_POINTER;
    *image = nullptr;
    // A preset result other than S_OK goes straight back, with *image already null and the skins
    // not asked.
    const HRESULT result = m_loadResult.load();
    if (result != S_OK)
        return result;
    return CheckSkin(skinPath, PageResources::HostSkins().LoadSkinImage(skinPath, index, image));
}

HRESULT HostLayer::CreateImage(IHVRImage** image, int width, int height, int bitsPerPixel, int flags,
                               COLORREF keyColour, int reserved1, int alphaBits, int reserved2)
{
    // Only the size matters for the new image; depth, flags and colours are ignored. The caller
    // gets its single reference and must release it.
    m_calls.Add("CreateImage(" + std::to_string(width) + "," + std::to_string(height) + ")");
    if (!image)
        return E_POINTER;
    *image = new HostImage(width, height);
    return S_OK;
}

HRESULT HostLayer::GetSkinImageCount(const WCHAR* skinPath, int* count)
{
    m_calls.Add("GetSkinImageCount(" + Text(skinPath) + ")");
    if (!count)
        return E_POINTER;
    return CheckSkin(skinPath, PageResources::HostSkins().GetSkinImageCount(skinPath, count));
}

} // namespace hvr::host
