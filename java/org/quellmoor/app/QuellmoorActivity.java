package org.quellmoor.app;

import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;

// The activity as the native library sees it, without Android: the static methods the library requests, each
// counting its calls, and the native methods through which money reaches the library.
public class QuellmoorActivity {
    private static final ConcurrentHashMap<String, AtomicInteger> calls = new ConcurrentHashMap<>();

    private static void count(String method) {
        calls.computeIfAbsent(method, k -> new AtomicInteger()).incrementAndGet();
    }

    public static int callCount(String method) {
        AtomicInteger n = calls.get(method);
        return n == null ? 0 : n.get();
    }

    public static int totalCalls() {
        int total = 0;
        for (AtomicInteger n : calls.values()) total += n.get();
        return total;
    }

    public static void resetCounts() {
        calls.clear();
    }

    public static void loadAdsShopJni() { count("loadAdsShopJni"); }
    public static void showAdsShopJni() { count("showAdsShopJni"); }
    public static void loadAdsRoomJni() { count("loadAdsRoomJni"); }
    public static void showAdsRoomJni() { count("showAdsRoomJni"); }
    public static void loadAdsStage3Jni() { count("loadAdsStage3Jni"); }
    public static void showAdsStage3Jni() { count("showAdsStage3Jni"); }
    public static void loadAdsEndlessModeJni() { count("loadAdsEndlessModeJni"); }
    public static void showAdsEndlessModeJni() { count("showAdsEndlessModeJni"); }
    public static void loadAdsGameJni() { count("loadAdsGameJni"); }
    public static void showAdsGameJni() { count("showAdsGameJni"); }
    public static void custermCareJni() { count("custermCareJni"); }
    public static void loadAdsBtnJni() { count("loadAdsBtnJni"); }
    public static void showAdsBtnJni() { count("showAdsBtnJni"); }
    public static void buyGoldSomeJni() { count("buyGoldSomeJni"); }
    public static void buyGoldBoxJni() { count("buyGoldBoxJni"); }
    public static void buyGoldBigBoxJni() { count("buyGoldBigBoxJni"); }
    public static void buyGiftBigBagJni() { count("buyGiftBigBagJni"); }

    public native void rewardInGameDone();
    public native void buyMoneyFewDone();
    public native void buyMoneyLittleDone();
    public native void buyMoneyLotDone();
    public native void rewardInShopDone();

    // Reports a completed purchase or reward the way the real activity does: from Java code.
    public static void deliver(String callback) {
        QuellmoorActivity activity = new QuellmoorActivity();
        switch (callback) {
            case "rewardInGameDone": activity.rewardInGameDone(); break;
            case "buyMoneyFewDone": activity.buyMoneyFewDone(); break;
            case "buyMoneyLittleDone": activity.buyMoneyLittleDone(); break;
            case "buyMoneyLotDone": activity.buyMoneyLotDone(); break;
            case "rewardInShopDone": activity.rewardInShopDone(); break;
            default: throw new IllegalArgumentException(callback);
        }
    }

    // The same from a Java thread of its own, as a purchase service would; returns once that thread is done.
    public static void deliverOnOwnThread(String callback) throws InterruptedException {
        Thread thread = new Thread(() -> deliver(callback), "purchase-service");
        thread.start();
        thread.join();
    }
}
