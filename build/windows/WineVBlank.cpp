// For the host alone. JUCE repaints when IDXGIOutput::WaitForVBlank returns, and in Wine 8 that is a stub that fails,
// so a window would paint once and never again. Where it fails so, a short sleep takes its place.

#include <dxgi.h>
#include <wrl/client.h>

namespace
{
HRESULT STDMETHODCALLTYPE sleepForOneFrame (IDXGIOutput*)
{
    constexpr auto frameMs = 16;
    Sleep (frameMs);
    return S_OK;
}

bool replaceStub()
{
    Microsoft::WRL::ComPtr<IDXGIFactory> factory;
    Microsoft::WRL::ComPtr<IDXGIAdapter> adapter;
    Microsoft::WRL::ComPtr<IDXGIOutput> output;

    if (FAILED (CreateDXGIFactory (IID_PPV_ARGS (factory.GetAddressOf())))
        || FAILED (factory->EnumAdapters (0, &adapter)) || FAILED (adapter->EnumOutputs (0, &output))
        || output->WaitForVBlank() != E_NOTIMPL)
        return false;

    // Every output in the process shares this table, the plug-in's too.
    constexpr auto waitForVBlankSlot = 10;
    auto* entry = *reinterpret_cast<decltype (&sleepForOneFrame)**> (output.Get()) + waitForVBlankSlot;
    DWORD protection = 0;

    if (! VirtualProtect (entry, sizeof (*entry), PAGE_READWRITE, &protection))
        return false;

    *entry = sleepForOneFrame;
    return VirtualProtect (entry, sizeof (*entry), protection, &protection);
}

[[maybe_unused]] const auto replacedAtStartUp = replaceStub();
} // namespace
