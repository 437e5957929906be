package org.quellmoor.test;

public class JavaProbe {
    // Live threads of the "main" group, where a thread attached from native code lands until it is detached.
    public static int liveThreads() {
        return Thread.activeCount();
    }
}
