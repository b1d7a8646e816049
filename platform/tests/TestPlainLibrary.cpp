// A loadable library with one plain export and no class: for the loader's
// tests and for a registered server that lacks DllGetClassObject.

extern "C" int PlainLibraryAnswer() { return 7; }
