#pragma once

// Slash-separated class path of the app's Java activity: it declares the static methods the requests call and
// the native callbacks of NativeCallbacks.h.
extern const char* NativeActivityClassName;

// Requests to the Java side for advertisements, purchases and the rating page. Each calls one static void Java
// method without arguments and returns when it returns; without a Java side, or when the method is missing,
// nothing happens.
class AdmobHelper {
 public:
  AdmobHelper() = delete;

  static void loadAdsShop();
  static void showAdsShop();
  static void loadAdsRoom();
  static void showAdsRoom();
  static void loadAdsStage3();
  static void showAdsStage3();
  static void loadAdsEndlessMode();
  static void showAdsEndlessMode();
  static void loadAdsGame();
  static void showAdsGame();
  static void custermCare();
  static void loadAdsBtn();
  static void showAdsBtn();
  static void buyGoldSomeZuva();
  static void buyGoldBoxZuva();
  static void buyGoldBigBoxZuva();
  static void buyGiftBigBagZuva();
};
