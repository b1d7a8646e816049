# Sub pages not built yet: they mark their menu button and ask for their
# codes, and show nothing.
set(VEHICLE_STUB_SOURCES
  pages/CHVRCarFactoryPage.cpp
  pages/CHVRCanBusTimeSetPage.cpp
  pages/CHVRCanBusUintSetPage.cpp
  pages/CHVRCarCheckOilPage.cpp
  pages/CHVRCarZuheyibiaoPage.cpp
  pages/CHVRCarSettingPage.cpp
  pages/CHVRCarEngerHeatingPage.cpp
  pages/CHVRCanBusOilInfoPage.cpp
  pages/CHVRCanBusMoreFuncPage.cpp
  pages/CHVRCarMainTainPage.cpp
  pages/CHVRCanBusAudioPage.cpp
  pages/CHVRCanBusCarSetPage.cpp
  pages/CHVRCanBusCarSetExPage.cpp
)
