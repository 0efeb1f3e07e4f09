// The browser engine inside Qt WebEngine frees some of its own objects with another size than
// it allocated them; that check is off for this program only (its findings are not ours).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
