# Sub pages not built yet: they mark their menu button and ask for their
# codes, and show nothing.
set(VEHICLE_STUB_SOURCES
  pages/CHVRCarEngerHeatingPage.cpp
)
