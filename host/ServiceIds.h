#pragma once
// The fixed identifiers of the device services: the library file that the
// binder registers when creation fails (always a bare file name, found in the
// program folder), the class id, and each interface id. LogoStoreSvc is
// created from its ProgID. Also the two plain export libraries.

#include "platform/Types.h"

class CHVRString;

// Interface ids and class ids.
// {CF266D44-4430-4825-830B-EFEBD98A39EC}
inline constexpr GUID IID_ISvcEvents = {0xCF266D44, 0x4430, 0x4825, {0x83, 0x0B, 0xEF, 0xEB, 0xD9, 0x8A, 0x39, 0xEC}};
// {A289F8E4-F568-42C8-B5EB-B7D6663332C6}
inline constexpr GUID CLSID_SettingSvc = {0xA289F8E4, 0xF568, 0x42C8, {0xB5, 0xEB, 0xB7, 0xD6, 0x66, 0x33, 0x32, 0xC6}};
// {594E9632-E4CD-42B2-B48B-9582B2B0A135}
inline constexpr GUID IID_ISettingSvc = {0x594E9632, 0xE4CD, 0x42B2, {0xB4, 0x8B, 0x95, 0x82, 0xB2, 0xB0, 0xA1, 0x35}};
// {2F42B6B5-79CD-4B99-8064-D6B73626CC6F}
inline constexpr GUID IID_ISettingSvcData = {0x2F42B6B5, 0x79CD, 0x4B99, {0x80, 0x64, 0xD6, 0xB7, 0x36, 0x26, 0xCC, 0x6F}};
// {4055FFA4-B7CA-4CF6-B7A6-525C6028CD81}
inline constexpr GUID CLSID_FactorySettingSvc = {0x4055FFA4, 0xB7CA, 0x4CF6, {0xB7, 0xA6, 0x52, 0x5C, 0x60, 0x28, 0xCD, 0x81}};
// {B5AC3861-7B37-4C62-8D3D-5D99F19C6B8C}
inline constexpr GUID IID_IFactorySettingSvc = {0xB5AC3861, 0x7B37, 0x4C62, {0x8D, 0x3D, 0x5D, 0x99, 0xF1, 0x9C, 0x6B, 0x8C}};
// {B7DFE8D6-90D6-4421-AE55-E8BD594B8B51}
inline constexpr GUID IID_IFactorySettingSvcData = {0xB7DFE8D6, 0x90D6, 0x4421, {0xAE, 0x55, 0xE8, 0xBD, 0x59, 0x4B, 0x8B, 0x51}};
// {DD59D149-BEC6-40F0-8104-B420994AFB99}
inline constexpr GUID CLSID_AudioSvc = {0xDD59D149, 0xBEC6, 0x40F0, {0x81, 0x04, 0xB4, 0x20, 0x99, 0x4A, 0xFB, 0x99}};
// {F486A452-DA13-4E5B-B248-BFC812D991BE}
inline constexpr GUID IID_IAudioSvc = {0xF486A452, 0xDA13, 0x4E5B, {0xB2, 0x48, 0xBF, 0xC8, 0x12, 0xD9, 0x91, 0xBE}};
// {B7D9B745-F0DD-4540-870F-72E4CC0FAD73}
inline constexpr GUID CLSID_PhoneLinkSvc = {0xB7D9B745, 0xF0DD, 0x4540, {0x87, 0x0F, 0x72, 0xE4, 0xCC, 0x0F, 0xAD, 0x73}};
// {BD64E4CD-7530-4F3C-94B5-F8296E374481}
inline constexpr GUID IID_IPhoneLinkSvc = {0xBD64E4CD, 0x7530, 0x4F3C, {0x94, 0xB5, 0xF8, 0x29, 0x6E, 0x37, 0x44, 0x81}};
// {DD0281F2-FE26-452A-B82B-5006DEB3D036}
inline constexpr GUID CLSID_CarBusSvc = {0xDD0281F2, 0xFE26, 0x452A, {0xB8, 0x2B, 0x50, 0x06, 0xDE, 0xB3, 0xD0, 0x36}};
// {ADF84BBB-FF08-4221-A878-D177AA261825}
inline constexpr GUID IID_IHVRCanBusSet = {0xADF84BBB, 0xFF08, 0x4221, {0xA8, 0x78, 0xD1, 0x77, 0xAA, 0x26, 0x18, 0x25}};
// {7B308710-1564-4103-85B8-69DFE25E4EB6}
inline constexpr GUID CLSID_McuLinkSvc = {0x7B308710, 0x1564, 0x4103, {0x85, 0xB8, 0x69, 0xDF, 0xE2, 0x5E, 0x4E, 0xB6}};
// {DA555101-C165-4577-BE87-3ED2121E6F95}
inline constexpr GUID IID_IMcuLinkSvc = {0xDA555101, 0xC165, 0x4577, {0xBE, 0x87, 0x3E, 0xD2, 0x12, 0x1E, 0x6F, 0x95}};
// {BB55B313-85C7-4163-AEAB-F11899A95171}
inline constexpr GUID CLSID_CommSvc = {0xBB55B313, 0x85C7, 0x4163, {0xAE, 0xAB, 0xF1, 0x18, 0x99, 0xA9, 0x51, 0x71}};
// {77AA647E-D118-40DF-8E9C-B080D7A3042E}
inline constexpr GUID IID_ICommSvc = {0x77AA647E, 0xD118, 0x40DF, {0x8E, 0x9C, 0xB0, 0x80, 0xD7, 0xA3, 0x04, 0x2E}};
// {29A459B3-63F0-488D-A250-3DE8C4CDAD33}
inline constexpr GUID CLSID_DiscSvc = {0x29A459B3, 0x63F0, 0x488D, {0xA2, 0x50, 0x3D, 0xE8, 0xC4, 0xCD, 0xAD, 0x33}};
// {F626F284-67F8-40FB-B934-99BA2ECC4DD7}
inline constexpr GUID IID_IDiscSvc = {0xF626F284, 0x67F8, 0x40FB, {0xB9, 0x34, 0x99, 0xBA, 0x2E, 0xCC, 0x4D, 0xD7}};
// {A1A0C1EC-8947-449A-B8D7-662B32630770}
inline constexpr GUID CLSID_VirtualDiscSvc = {0xA1A0C1EC, 0x8947, 0x449A, {0xB8, 0xD7, 0x66, 0x2B, 0x32, 0x63, 0x07, 0x70}};
// {879CEEA2-8394-41A7-A93E-190BEE04834F}
inline constexpr GUID IID_IVirtualDiscSvc = {0x879CEEA2, 0x8394, 0x41A7, {0xA9, 0x3E, 0x19, 0x0B, 0xEE, 0x04, 0x83, 0x4F}};
// {F215F3A7-FE66-483F-B948-C1384BC36ED7}
inline constexpr GUID CLSID_TunerSvc = {0xF215F3A7, 0xFE66, 0x483F, {0xB9, 0x48, 0xC1, 0x38, 0x4B, 0xC3, 0x6E, 0xD7}};
// {2E5C384F-4BC0-49B1-8189-28B8F685A312}
inline constexpr GUID IID_ITunerSvc = {0x2E5C384F, 0x4BC0, 0x49B1, {0x81, 0x89, 0x28, 0xB8, 0xF6, 0x85, 0xA3, 0x12}};
// {15D3A8D7-B7DE-4778-BF2A-D43EC1B09D71}
inline constexpr GUID CLSID_SatTunerSvc = {0x15D3A8D7, 0xB7DE, 0x4778, {0xBF, 0x2A, 0xD4, 0x3E, 0xC1, 0xB0, 0x9D, 0x71}};
// {12AFF6C7-002A-4AED-87B4-C9F8799189C1}
inline constexpr GUID IID_ISatTunerSvc = {0x12AFF6C7, 0x002A, 0x4AED, {0x87, 0xB4, 0xC9, 0xF8, 0x79, 0x91, 0x89, 0xC1}};
// {8A571CC7-1CCA-458A-B771-9CD6B1339A79}
inline constexpr GUID CLSID_PodSvc = {0x8A571CC7, 0x1CCA, 0x458A, {0xB7, 0x71, 0x9C, 0xD6, 0xB1, 0x33, 0x9A, 0x79}};
// {77A589F8-6EB5-4DA5-A729-A56FD4EC4AE8}
inline constexpr GUID IID_IPodSvc = {0x77A589F8, 0x6EB5, 0x4DA5, {0xA7, 0x29, 0xA5, 0x6F, 0xD4, 0xEC, 0x4A, 0xE8}};
// {DBF1BD6F-BE63-4B70-9E4E-347A48D778DB}
inline constexpr GUID CLSID_ChangerSvc = {0xDBF1BD6F, 0xBE63, 0x4B70, {0x9E, 0x4E, 0x34, 0x7A, 0x48, 0xD7, 0x78, 0xDB}};
// {F8E68C47-BB05-43E0-8191-BE1926EFD421}
inline constexpr GUID IID_IChangerSvc = {0xF8E68C47, 0xBB05, 0x43E0, {0x81, 0x91, 0xBE, 0x19, 0x26, 0xEF, 0xD4, 0x21}};
// {44C2D325-3A6E-4732-B3F5-108945618BD7}
inline constexpr GUID CLSID_WlanSvc = {0x44C2D325, 0x3A6E, 0x4732, {0xB3, 0xF5, 0x10, 0x89, 0x45, 0x61, 0x8B, 0xD7}};
// {7E2CE807-366A-4ED5-AD76-EB470FB4261C}
inline constexpr GUID IID_IWlanSvc = {0x7E2CE807, 0x366A, 0x4ED5, {0xAD, 0x76, 0xEB, 0x47, 0x0F, 0xB4, 0x26, 0x1C}};
// {7412CB06-4E6F-48D3-8962-0242F5B469EB}
inline constexpr GUID IID_ILogoStoreSvc = {0x7412CB06, 0x4E6F, 0x48D3, {0x89, 0x62, 0x02, 0x42, 0xF5, 0xB4, 0x69, 0xEB}};

// Service libraries.
inline constexpr LPCWSTR kLibSettingSvc = u"SettingSvc.dll";
inline constexpr LPCWSTR kLibFactorySettingSvc = u"FactorySettingSvc.dll";
inline constexpr LPCWSTR kLibAudioSvc = u"AudioSvc.dll";
inline constexpr LPCWSTR kLibPhoneLinkSvc = u"PhoneLinkSvc.dll";
inline constexpr LPCWSTR kLibCarBusSvc = u"CarBusSvc.dll";
inline constexpr LPCWSTR kLibMcuLinkSvc = u"McuLinkSvc.dll";
inline constexpr LPCWSTR kLibCommSvc = u"CommSvc.dll";
inline constexpr LPCWSTR kLibDiscSvc = u"DiscSvc.dll";
inline constexpr LPCWSTR kLibVirtualDiscSvc = u"VirtualDiscSvc.dll";
inline constexpr LPCWSTR kLibTunerSvc = u"TunerSvc.dll";
inline constexpr LPCWSTR kLibSatTunerSvc = u"SatTunerSvc.dll";
inline constexpr LPCWSTR kLibPodSvc = u"PodSvc.dll";
inline constexpr LPCWSTR kLibChangerSvc = u"ChangerSvc.dll";
inline constexpr LPCWSTR kLibWlanSvc = u"WlanSvc.dll";
inline constexpr LPCWSTR kLibLogoStoreSvc = u"LogoStoreSvc.dll";

// LogoStoreSvc has no fixed class id: its class id is read from this ProgID.
inline constexpr LPCWSTR kProgIdLogoStoreSvc = u"LogoStoreSvc.Object";

// PathStoreSvc: loaded by file name around one call of its export GetPath.
// GetPath fills buffer (MAX_PATH characters) for the mode; non-zero when it
// gave a path.
inline constexpr LPCWSTR kLibPathStoreSvc = u"PathStoreSvc.dll";
inline constexpr LPCWSTR kExportGetPath = u"GetPath";
using GetPathFun = int (*)(WCHAR* buffer, int mode);
inline constexpr int kGetPathRegistryKey = 0; // name of the HKEY_CURRENT_USER key of the wallpaper values
inline constexpr int kGetPathLogoFolder = 1;  // folder that receives the boot logo file
inline constexpr LPCWSTR kGetPathDefaultKey = u"QRNSoftware"; // preset of the mode-0 buffer

// VersionSvc: loaded by file name around one call of its export ShowVersion,
// which may rewrite the software version text it is given.
inline constexpr LPCWSTR kLibVersionSvc = u"VersionSvc.dll";
inline constexpr LPCWSTR kExportShowVersion = u"ShowVersion";
using ShowVersionFun = void (*)(CHVRString* version);
