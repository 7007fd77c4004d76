# Release configuration: edition names, store identifiers, advertising units,
# analytics keys, the advertising test device and the privacy page. The defaults are
# placeholders; a release pipeline sets the real values with -D. They reach the code
# only through the generated header platform/build_config.h.

# Debug features (developer switches, logging): AUTO means on for Debug builds only.
set(MERGEWALL_DEBUG_FEATURES AUTO CACHE STRING "Debug features: ON, OFF or AUTO (ON for Debug builds)")
set_property(CACHE MERGEWALL_DEBUG_FEATURES PROPERTY STRINGS AUTO ON OFF)

set(_mw_ads_unit "0000000000000000/0000000000")
set(_mw_ana_key "000000000000000000000000")
set(_mw_release_vars
  # variable                          placeholder default
  MERGEWALL_VUNO_APP_NAME             "Vuno"
  MERGEWALL_VUNO_DISPLAY_NAME         "Vuno"
  MERGEWALL_VUNO_IDENTIFIER           "com.example.vuno"
  MERGEWALL_VUNO_IOS_INTERS           "${_mw_ads_unit}"
  MERGEWALL_VUNO_IOS_REWARD           "${_mw_ads_unit}"
  MERGEWALL_VUNO_ANDROID_INTERS       "${_mw_ads_unit}"
  MERGEWALL_VUNO_ANDROID_REWARD       "${_mw_ads_unit}"
  MERGEWALL_VUNO_IOS_ANALYTICS_KEY    "${_mw_ana_key}"
  MERGEWALL_VUNO_ANDROID_ANALYTICS_KEY "${_mw_ana_key}"
  MERGEWALL_TESSARI_APP_NAME          "Tessari"
  MERGEWALL_TESSARI_DISPLAY_NAME      "合成墙"
  MERGEWALL_TESSARI_IDENTIFIER        "com.example.tessari"
  MERGEWALL_TESSARI_IOS_INTERS        "${_mw_ads_unit}"
  MERGEWALL_TESSARI_IOS_REWARD        "${_mw_ads_unit}"
  MERGEWALL_TESSARI_IOS_ANALYTICS_KEY "${_mw_ana_key}"
  MERGEWALL_ADS_IOS_TEST_BANNER       "${_mw_ads_unit}"
  MERGEWALL_ADS_IOS_TEST_INTERS       "${_mw_ads_unit}"
  MERGEWALL_ADS_IOS_TEST_REWARD       "${_mw_ads_unit}"
  MERGEWALL_ADS_ANDROID_TEST_BANNER   "${_mw_ads_unit}"
  MERGEWALL_ADS_ANDROID_TEST_INTERS   "${_mw_ads_unit}"
  MERGEWALL_ADS_ANDROID_TEST_REWARD   "${_mw_ads_unit}"
  MERGEWALL_ADS_TEST_DEVICE_ID        "00000000000000000000000000000000"
  MERGEWALL_PRIVACY_URL               "https://example.com/privacy"
)

# Each value becomes a C++ string literal; backslashes and quotes are escaped so a
# setting can never break out of its literal.
while(_mw_release_vars)
  list(POP_FRONT _mw_release_vars _name _default)
  set(${_name} "${_default}" CACHE STRING "Release configuration: ${_name}")
  string(REPLACE "\\" "\\\\" _escaped "${${_name}}")
  string(REPLACE "\"" "\\\"" _escaped "${_escaped}")
  string(REPLACE "\n" "\\n" _escaped "${_escaped}")
  set(${_name}_C "${_escaped}")
endwhile()

if(NOT MERGEWALL_BUILD_NO MATCHES "^-?[0-9]+$")
  message(FATAL_ERROR "MERGEWALL_BUILD_NO must be an integer, got '${MERGEWALL_BUILD_NO}'")
endif()

string(TOUPPER "${MERGEWALL_DEBUG_FEATURES}" _mw_debug)
string(TOUPPER "${CMAKE_BUILD_TYPE}" _mw_build_type)
if(_mw_debug STREQUAL "AUTO")
  if(_mw_build_type STREQUAL "DEBUG")
    set(_mw_debug ON)
  else()
    set(_mw_debug OFF)
  endif()
endif()
if(_mw_debug)
  set(MERGEWALL_DEBUG_FEATURES_VALUE true)
else()
  set(MERGEWALL_DEBUG_FEATURES_VALUE false)
endif()
if(_mw_build_type STREQUAL "DEBUG")
  set(MERGEWALL_DEVELOPMENT_BUILD_VALUE true)
else()
  set(MERGEWALL_DEVELOPMENT_BUILD_VALUE false)
endif()
message(STATUS "mergewall debug features: ${MERGEWALL_DEBUG_FEATURES_VALUE}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_config.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/build_config.h @ONLY)
