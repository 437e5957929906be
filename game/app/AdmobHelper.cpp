/*
 * Turns each request into a call of one static Java method on the activity. The public methods
 * hold no state and differ only in the name they give callActivity, which looks the method up,
 * calls it on the calling thread and finishes the call.
 */
#include "app/AdmobHelper.h"

#include "engine/base/JavaCall.h"

const char* NativeActivityClassName = "org/quellmoor/app/QuellmoorActivity";

namespace {

// A failed lookup returns before the call, so finishJavaCall runs only after a call was made.
void callActivity(const char* methodName) {
  engine::JavaMethodInfo info;
  if (!engine::getStaticMethodInfo(info, NativeActivityClassName, methodName, "()V")) return;
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  engine::finishJavaCall(info);
}

}  // namespace

void AdmobHelper::loadAdsShop() { callActivity("loadAdsShopJni"); }
void AdmobHelper::showAdsShop() { callActivity("showAdsShopJni"); }
void AdmobHelper::loadAdsRoom() { callActivity("loadAdsRoomJni"); }
void AdmobHelper::showAdsRoom() { callActivity("showAdsRoomJni"); }
void AdmobHelper::loadAdsStage3() { callActivity("loadAdsStage3Jni"); }
void AdmobHelper::showAdsStage3() { callActivity("showAdsStage3Jni"); }
void AdmobHelper::loadAdsEndlessMode() { callActivity("loadAdsEndlessModeJni"); }
void AdmobHelper::showAdsEndlessMode() { callActivity("showAdsEndlessModeJni"); }
void AdmobHelper::loadAdsGame() { callActivity("loadAdsGameJni"); }
void AdmobHelper::showAdsGame() { callActivity("showAdsGameJni"); }
void AdmobHelper::custermCare() { callActivity("custermCareJni"); }
void AdmobHelper::loadAdsBtn() { callActivity("loadAdsBtnJni"); }
void AdmobHelper::showAdsBtn() { callActivity("showAdsBtnJni"); }
// The Java name drops the Zuva ending: buyGoldSomeZuva calls buyGoldSomeJni.
void AdmobHelper::buyGoldSomeZuva() { callActivity("buyGoldSomeJni"); }
void AdmobHelper::buyGoldBoxZuva() { callActivity("buyGoldBoxJni"); }
void AdmobHelper::buyGoldBigBoxZuva() { callActivity("buyGoldBigBoxJni"); }
void AdmobHelper::buyGiftBigBagZuva() { callActivity("buyGiftBigBagJni"); }
