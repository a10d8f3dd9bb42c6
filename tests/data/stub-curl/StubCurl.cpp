// A library that takes libcurl's file name and has none of its functions: what the program meets
// where libcurl is missing or broken.
extern "C" int zantryStubCurl() {
    return 0;
}
