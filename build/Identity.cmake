# Who the plug-in says it is. Hosts find it again in saved projects by its codes and identifier: never change those.
set(VELTRANE_NAME "VELTRANE")
set(VELTRANE_VERSION 1.3.0)
set(VELTRANE_MAKER "TAVIRO AUDIO")
set(VELTRANE_MAKER_CODE Tvro)
set(VELTRANE_PLUGIN_CODE Vltn)
set(VELTRANE_IDENTIFIER com.TAVIROAUDIO.VELTRANE)
set(VELTRANE_CATEGORY Dynamics)

set(VELTRANE_WEBSITE "https://taviro-audio.example" CACHE STRING "The maker's web address, as hosts show it")
set(VELTRANE_EMAIL "support@taviro-audio.example" CACHE STRING "The maker's e-mail address, as hosts show it")
set(VELTRANE_PRODUCT_PAGE "https://taviro-audio.example/all-plugins" CACHE STRING "The page that the logo opens")
