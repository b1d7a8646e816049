/*
 * Opens and closes one run's host objects as a set: Open makes them, Fill passes their pointers on
 * to a page's interfaces, and Close drops the references held here.
 */
#include "pagehost/HostStandIns.h"

#include "services/core/SvcCore.h"

namespace hvr::host {
namespace {

template <class T>
void ReleaseAndClear(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

} // namespace

void HostStandIns::Open()
{
    // Without this, a second Open would overwrite the pointers and lose their references.
    Close();
    m_deliveryWindow = SvcCore::Instance().OpenDeliveryWindow();
    m_layer = new HostLayer;
    m_processor = new HostProcessor;
    m_phoneBook = new PhoneBookStore;
    m_dialer.Open();
}

void HostStandIns::Close()
{
    m_dialer.Close();
    if (m_deliveryWindow)
        SvcCore::Instance().CloseDeliveryWindow();
    m_deliveryWindow = false;
    ReleaseAndClear(m_layer);
    ReleaseAndClear(m_processor);
    ReleaseAndClear(m_phoneBook);
}

void HostStandIns::Fill(HostInterfaces& interfaces) const
{
    interfaces.pLayer = m_layer;
    interfaces.pProcessor = m_processor;
    interfaces.pPhoneBook = m_phoneBook;
}

} // namespace hvr::host
