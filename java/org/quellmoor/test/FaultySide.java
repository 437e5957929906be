package org.quellmoor.test;

// A Java side gone wrong: one request throws, every other request is missing.
public class FaultySide {
    private static int thrown = 0;

    public static int thrownCount() {
        return thrown;
    }

    public static void showAdsShopJni() {
        thrown++;
        throw new IllegalStateException("advertisement service down");
    }
}
