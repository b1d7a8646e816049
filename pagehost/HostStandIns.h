#pragma once
// The stand-in host's own objects for one run, shared by the host program and
// the page tests: the services' delivery window on the window thread and the
// host interfaces handed to every page (layer, processor, phone-book store).

#include "pagehost/DialerWindow.h"
#include "pagehost/HostLayer.h"
#include "pagehost/HostProcessor.h"
#include "pagehost/PhoneBookStore.h"
#include "pagehost/PluginLoader.h"

namespace hvr::host {

class HostStandIns {
public:
    HostStandIns() = default;
    ~HostStandIns() { Close(); }
    HostStandIns(const HostStandIns&) = delete;
    HostStandIns& operator=(const HostStandIns&) = delete;

    // On the window thread: opens the delivery window and makes the host
    // interfaces. Close releases them and closes the window (same thread).
    void Open();
    void Close();

    HostLayer& Layer() const { return *m_layer; }
    HostProcessor& Processor() const { return *m_processor; }
    PhoneBookStore& PhoneBook() const { return *m_phoneBook; }
    DialerWindow& Dialer() { return m_dialer; }
    // Puts the layer, processor and phone-book store into the interfaces.
    void Fill(HostInterfaces& interfaces) const;

private:
    bool m_deliveryWindow = false;
    HostLayer* m_layer = nullptr;
    HostProcessor* m_processor = nullptr;
    PhoneBookStore* m_phoneBook = nullptr;
    DialerWindow m_dialer;
};

} // namespace hvr::host
