/*
 * Gives the tests with and without a Java VM one shared list to loop over, pairing each native
 * request with the Java method name it has to reach.
 */
#pragma once

#include <array>

#include "app/AdmobHelper.h"

// Every request of the bridge and the Java method it must call.
struct AdmobRequest {
  void (*call)();
  const char* javaMethod;
};

// The size is written out: an extra row won't compile, but a missing one leaves null pointers that
// the loops would call. Keep each Java name unique, since the tests expect a count of exactly 1.
inline constexpr std::array<AdmobRequest, 17> kAdmobRequests = {{
    {AdmobHelper::loadAdsShop, "loadAdsShopJni"},
    {AdmobHelper::showAdsShop, "showAdsShopJni"},
    {AdmobHelper::loadAdsRoom, "loadAdsRoomJni"},
    {AdmobHelper::showAdsRoom, "showAdsRoomJni"},
    {AdmobHelper::loadAdsStage3, "loadAdsStage3Jni"},
    {AdmobHelper::showAdsStage3, "showAdsStage3Jni"},
    {AdmobHelper::loadAdsEndlessMode, "loadAdsEndlessModeJni"},
    {AdmobHelper::showAdsEndlessMode, "showAdsEndlessModeJni"},
    {AdmobHelper::loadAdsGame, "loadAdsGameJni"},
    {AdmobHelper::showAdsGame, "showAdsGameJni"},
    {AdmobHelper::custermCare, "custermCareJni"},
    {AdmobHelper::loadAdsBtn, "loadAdsBtnJni"},
    {AdmobHelper::showAdsBtn, "showAdsBtnJni"},
    {AdmobHelper::buyGoldSomeZuva, "buyGoldSomeJni"},
    {AdmobHelper::buyGoldBoxZuva, "buyGoldBoxJni"},
    {AdmobHelper::buyGoldBigBoxZuva, "buyGoldBigBoxJni"},
    {AdmobHelper::buyGiftBigBagZuva, "buyGiftBigBagJni"},
}};
