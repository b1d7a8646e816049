#pragma once
// The three key operations that several services share (SendKeyState1,
// SendKeyState2, SendKeyState0 with a key id): logged, nothing more.

#include "platform/Types.h"

namespace hvr {

template <class Base>
class SvcKeyStates : public Base {
public:
    using Base::Base;

    HRESULT STDMETHODCALLTYPE SendKeyState1(UINT keyId) override { return this->Called("SendKeyState1", keyId); }
    HRESULT STDMETHODCALLTYPE SendKeyState2(UINT keyId) override { return this->Called("SendKeyState2", keyId); }
    HRESULT STDMETHODCALLTYPE SendKeyState0(UINT keyId) override { return this->Called("SendKeyState0", keyId); }
};

} // namespace hvr
